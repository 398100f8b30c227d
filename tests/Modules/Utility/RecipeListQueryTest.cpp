#include "Modules/Utility/Utility.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RecipeListQuery, StatementByTextModeAndFirstLoad)
{
    const struct {
        const char *type;
        const char *text;
        qint64 mode;
        int firstFillDone;
        const char *sql;
    } cases[] = {
        // The first load after start-up: an empty field lists the whole mode.
        {"Sounds like", "egg", 0, 0, "SELECT * FROM Recipes WHERE Title  LIKE '%egg%' ORDER BY Title ASC LIMIT 500"},
        {"Sounds like", "", 0, 0, "SELECT * FROM Recipes  ORDER BY Title ASC LIMIT 500"},
        {"Equal to", "egg", 1, 0,
         "SELECT * FROM Recipes WHERE Title  = 'egg' AND Favourite = '1' AND Deleted = '0' ORDER BY Title ASC LIMIT 500"},
        {"Equal to", "", 1, 0,
         "SELECT * FROM Recipes  WHERE Favourite = '1' AND Deleted = '0' ORDER BY Title ASC LIMIT 500"},
        {"Starts with", "egg", 2, 0,
         "SELECT * FROM Recipes WHERE Title  LIKE 'egg%' AND Deleted = '1' ORDER BY Title ASC LIMIT 500"},
        {"Starts with", "", 2, 0, "SELECT * FROM Recipes  WHERE Deleted = '1' ORDER BY Title ASC LIMIT 500"},
        // Later loads compare the field's text even when it is empty.
        {"Sounds like", "", 0, 1, "SELECT * FROM Recipes WHERE Title  LIKE '%%' ORDER BY Title ASC LIMIT 500"},
        {"Equal to", "", 0, 1, "SELECT * FROM Recipes WHERE Title  = '' ORDER BY Title ASC LIMIT 500"},
        {"Ends with", "", 1, 1,
         "SELECT * FROM Recipes WHERE Title  LIKE '%' AND Favourite = '1' AND Deleted = '0' ORDER BY Title ASC LIMIT 500"},
        {"Less than", "", 2, 1, "SELECT * FROM Recipes WHERE Title  < '' AND Deleted = '1' ORDER BY Title ASC LIMIT 500"},
        {"Does not equal", "egg", 0, 1, "SELECT * FROM Recipes WHERE Title  <> 'egg' ORDER BY Title ASC LIMIT 500"},
        // Quotes are doubled, blanks are kept.
        {"Sounds like", " Mom's ", 0, 1,
         "SELECT * FROM Recipes WHERE Title  LIKE '% Mom''s %' ORDER BY Title ASC LIMIT 500"},
        // A blank is not an empty text, even on the first load.
        {"Equal to", " ", 0, 0, "SELECT * FROM Recipes WHERE Title  = ' ' ORDER BY Title ASC LIMIT 500"},
        // An unknown type leaves the comparison out; the query then fails.
        {"Nonsense", "egg", 0, 1, "SELECT * FROM Recipes WHERE Title  ORDER BY Title ASC LIMIT 500"},
        // Any other display mode gives no statement.
        {"Sounds like", "egg", 3, 0, ""},
        {"Sounds like", "", -1, 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecipeListQuery(c.type, c.text, c.mode, 0, 500, c.firstFillDone), QString(c.sql))
            << c.type << " / " << c.text << " / mode " << c.mode << " / first " << c.firstFillDone;
}

TEST(RecipeListQuery, LimitRule)
{
    const struct {
        qint64 limit;
        qint64 size;
        const char *clause;
    } cases[] = {
        {1, 20, "LIMIT 20"},  {1, 500, "LIMIT 500"}, {1, 1, "LIMIT 1"},     {1, 0, "LIMIT 500"},
        {1, 501, "LIMIT 500"}, {1, 600, "LIMIT 500"}, {1, -5, "LIMIT -5"},  {0, 20, "LIMIT 500"},
        {0, 0, "LIMIT 500"},  {2, 20, "LIMIT 500"},
    };
    for (const auto &c : cases) {
        const QString sql = RecipeListQuery("Sounds like", "", 0, c.limit, c.size, 0);
        EXPECT_EQ(sql, "SELECT * FROM Recipes  ORDER BY Title ASC " + QString(c.clause))
            << "limit " << c.limit << " size " << c.size;
    }
}

} // namespace
