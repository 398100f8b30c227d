// The export form's query, built from the search type, field, text and the
// OR/AND choice.
#include "Modules/Export/Export.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportRecipesQuery, BuildsTheSearchOfTheForm)
{
    const struct {
        const char *type;
        const char *field;
        QString text;
        qint64 mode;
        QString query;
    } cases[] = {
        {"Sounds like", "Title", "egg", 0, "SELECT * FROM recipes WHERE Title LIKE '%egg%' ORDER BY Title ASC"},
        {"Equal to", "All fields", "x", 0,
         "SELECT * FROM recipes WHERE ( Version = 'x' OR Owner = 'x' OR Title = 'x' OR Categories = 'x' OR "
         "Serves = 'x' OR Source = 'x' OR Ingredients = 'x' OR Instructions = 'x' OR PictureName = 'x' OR "
         "LastUpdate = 'x' OR Record = 'x') ORDER BY Title ASC"},
        {"Sounds like", "Ingredients", "egg, milk", 0,
         "SELECT * FROM recipes WHERE (Ingredients LIKE '%egg%' OR Ingredients LIKE '% milk%') ORDER BY Title ASC"},
        {"Sounds like", "Ingredients", "egg, milk", 1,
         "SELECT * FROM recipes WHERE (Ingredients LIKE '%egg%' AND Ingredients LIKE '% milk%') ORDER BY Title ASC"},
        // Neither option button on: the items are still joined, by OR.
        {"Sounds like", "Ingredients", "egg,milk", 2,
         "SELECT * FROM recipes WHERE (Ingredients LIKE '%egg%' OR Ingredients LIKE '%milk%') ORDER BY Title ASC"},
        {"Sounds like", "Ingredients", "egg,milk", -1,
         "SELECT * FROM recipes WHERE (Ingredients LIKE '%egg%' OR Ingredients LIKE '%milk%') ORDER BY Title ASC"},
        {"Starts with", "Categories", "Soup", 1, "SELECT * FROM recipes WHERE (Categories LIKE 'Soup%') ORDER BY Title ASC"},
        {"Sounds like", "Ingredients", "egg,", 0,
         "SELECT * FROM recipes WHERE (Ingredients LIKE '%egg%' OR Ingredients LIKE '%%') ORDER BY Title ASC"},
        {"Sounds like", "All fields", "", 0,
         "SELECT * FROM recipes WHERE ( Version LIKE '%%' OR Owner LIKE '%%' OR Title LIKE '%%' OR Categories LIKE "
         "'%%' OR Serves LIKE '%%' OR Source LIKE '%%' OR Ingredients LIKE '%%' OR Instructions LIKE '%%' OR "
         "PictureName LIKE '%%' OR LastUpdate LIKE '%%' OR Record LIKE '%%') ORDER BY Title ASC"},
        // Quotes are doubled in every item; other fields never split.
        {"Equal to", "Owner", "Mom's", 0, "SELECT * FROM recipes WHERE Owner = 'Mom''s' ORDER BY Title ASC"},
        {"Ends with", "Categories", "Mom's,Dad''s", 1,
         "SELECT * FROM recipes WHERE (Categories LIKE '%Mom''s' AND Categories LIKE '%Dad''''s') ORDER BY Title ASC"},
        {"Sounds like", "Title", "a,b' OR '1'='1", 0,
         "SELECT * FROM recipes WHERE Title LIKE '%a,b'' OR ''1''=''1%' ORDER BY Title ASC"},
        {"Equal to", "Favourite", "1", 0, "SELECT * FROM recipes WHERE Favourite = '1' ORDER BY Title ASC"},
        {"Equal to", "Record", "12", 0, "SELECT * FROM recipes WHERE Record = '12' ORDER BY Title ASC"},
        {"Greater than or equal to", "LastUpdate", " 2013", 0,
         "SELECT * FROM recipes WHERE LastUpdate >= ' 2013' ORDER BY Title ASC"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportRecipesQuery(c.type, c.field, c.text, c.mode), c.query) << c.type << " " << c.field << " "
                                                                                << c.text.toStdString();
}

TEST(ExportFilePath, AddsTheWritersExtensionUnlessPresentInAnyCase)
{
    EXPECT_EQ(ExportFilePath("menu", "txt"), "menu.txt");
    EXPECT_EQ(ExportFilePath("/tmp/menu.TXT", "txt"), "/tmp/menu.TXT");
    EXPECT_EQ(ExportFilePath("menu.sbxml", "txt"), "menu.sbxml.txt");
    EXPECT_EQ(ExportFilePath("a.SBXML", "sbxml"), "a.SBXML");
    EXPECT_EQ(ExportFilePath("a.xml", "sbxml"), "a.xml.sbxml");
}

} // namespace
