// The advanced find's statement: the form's choices to SQL with every user
// text bound.
#include "Modules/Utility/AdvancedFind.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Row numbers of the field and sort combos.
constexpr int AllFields = 0, Title = 3, Categories = 4, Ingredients = 7;
constexpr int SortVersion = 0, SortTitle = 2;

AdvancedFindChoices Choices(const char *type, int field, const QString &text, int sort)
{
    AdvancedFindChoices c;
    c.searchType = type;
    c.field = field;
    c.text = text;
    c.sort = sort;
    c.ascending = true;
    c.orItems = true;
    return c;
}

const QString Like = " LIKE ?";

TEST(AdvancedFindQuery, WorkedExamplesWithBoundValues)
{
    struct Case {
        AdvancedFindChoices choices;
        QString sql;
        QStringList values;
    };
    QList<Case> cases;

    cases.append({Choices("Sounds like", Title, "egg", SortTitle),
                  "SELECT * FROM recipes WHERE Title" + Like + " ORDER BY Title ASC  LIMIT 500", {"%egg%"}});

    AdvancedFindChoices all = Choices("Equal to", AllFields, "x", SortVersion);
    all.ascending = false;
    all.descending = true;
    cases.append({all,
                  "SELECT * FROM recipes WHERE ( Version = ? OR Owner = ? OR Title = ? OR Categories = ? OR "
                  "Serves = ? OR Source = ? OR Ingredients = ? OR Instructions = ? OR PictureName = ? OR "
                  "LastUpdate = ? OR Favourite = ? OR Record = ?) ORDER BY Version DESC  LIMIT 500",
                  QStringList(12, "x")});

    AdvancedFindChoices items = Choices("Sounds like", Ingredients, "egg, milk", SortTitle);
    items.limited = true;
    items.limit = 20;
    cases.append({items,
                  "SELECT * FROM recipes WHERE (Ingredients" + Like + " OR Ingredients" + Like +
                      ") ORDER BY Title ASC  LIMIT 20",
                  {"%egg%", "% milk%"}});

    AdvancedFindChoices andItems = Choices("Starts with", Categories, "Soup", SortTitle);
    andItems.orItems = false;
    andItems.andItems = true;
    cases.append({andItems, "SELECT * FROM recipes WHERE (Categories" + Like + ") ORDER BY Title ASC  LIMIT 500",
                  {"Soup%"}});

    andItems.text = "Soup,Winter";
    cases.append({andItems,
                  "SELECT * FROM recipes WHERE (Categories" + Like + " AND Categories" + Like +
                      ") ORDER BY Title ASC  LIMIT 500",
                  {"Soup%", "Winter%"}});

    // A trailing comma ends in an empty item, which matches everything.
    cases.append({Choices("Sounds like", Ingredients, "egg,", SortTitle),
                  "SELECT * FROM recipes WHERE (Ingredients" + Like + " OR Ingredients" + Like +
                      ") ORDER BY Title ASC  LIMIT 500",
                  {"%egg%", "%%"}});

    // Neither direction chosen: no direction word.
    AdvancedFindChoices noOrder = Choices("Ends with", Title, "pie", SortTitle);
    noOrder.ascending = false;
    cases.append({noOrder, "SELECT * FROM recipes WHERE Title" + Like + " ORDER BY Title LIMIT 500", {"%pie"}});

    AdvancedFindChoices zero = Choices("Does not equal", Title, "Mom's", SortTitle);
    zero.limited = true;
    zero.limit = 0;
    cases.append({zero, "SELECT * FROM recipes WHERE Title <> ? ORDER BY Title ASC  LIMIT 0", {"Mom's"}});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const AdvancedFindQuery q = BuildAdvancedFindQuery(c.choices);
        EXPECT_EQ(q.sql, c.sql);
        EXPECT_EQ(q.values, c.values);
    }
}

TEST(AdvancedFindQuery, HostileTextsStayValues)
{
    const struct {
        const char *type;
        QString text;
        QString value;
    } cases[] = {
        {"Sounds like", "Mom's", "%Mom's%"},
        // Wildcards stay wildcards; a backslash is an ordinary character.
        {"Sounds like", "50%", "%50%%"},
        {"Starts with", "a_b", "a_b%"},
        {"Ends with", "C:\\dir", "%C:\\dir"},
        {"Equal to", "x'; DROP TABLE Recipes; --", "x'; DROP TABLE Recipes; --"},
        {"Greater than", "%_", "%_"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const AdvancedFindQuery q = BuildAdvancedFindQuery(Choices(c.type, Title, c.text, SortTitle));
        EXPECT_FALSE(q.sql.contains(c.text));
        EXPECT_EQ(q.values, QStringList{c.value});
    }
}

TEST(AdvancedFindQuery, UnknownRowsGiveNoColumn)
{
    const AdvancedFindQuery q = BuildAdvancedFindQuery(Choices("Sounds like", 13, "x", 12));
    EXPECT_EQ(q.sql, "SELECT * FROM recipes WHERE " + Like + " ORDER BY  ASC  LIMIT 500");
}

} // namespace
