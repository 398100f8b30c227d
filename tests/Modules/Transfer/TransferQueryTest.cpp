#include "Modules/Transfer/Transfer.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferQuery, ListsTheAttachedTableByTitleAndDisplayMode)
{
    const struct {
        const char *type;
        const char *text;
        qint64 mode;
        qint64 limit;
        qint64 size;
        const char *sql;
    } cases[] = {
        {"Starts with", "Pea", 0, 0, 0,
         "SELECT * FROM RemoteDatabase.Recipes WHERE Title  LIKE 'Pea%' ORDER BY Title ASC LIMIT 500"},
        // An empty text lists every recipe of the display mode.
        {"Sounds like", "", 0, 0, 0, "SELECT * FROM RemoteDatabase.Recipes  ORDER BY Title ASC LIMIT 500"},
        {"Sounds like", "", 1, 0, 0,
         "SELECT * FROM RemoteDatabase.Recipes  WHERE Favourite = '1' AND Deleted = '0' ORDER BY Title ASC LIMIT 500"},
        {"Sounds like", "", 2, 0, 0,
         "SELECT * FROM RemoteDatabase.Recipes  WHERE Deleted = '1' ORDER BY Title ASC LIMIT 500"},
        {"Equal to", "Mom's", 2, 0, 0,
         "SELECT * FROM RemoteDatabase.Recipes WHERE Title  = 'Mom''s' AND Deleted = '1' ORDER BY Title ASC LIMIT 500"},
        // The setup's list size, as for the main list; 0 means 500.
        {"Sounds like", "pie", 1, 1, 20,
         "SELECT * FROM RemoteDatabase.Recipes WHERE Title  LIKE '%pie%' AND Favourite = '1' AND Deleted = '0' "
         "ORDER BY Title ASC LIMIT 20"},
        {"Sounds like", "", 0, 1, 0, "SELECT * FROM RemoteDatabase.Recipes  ORDER BY Title ASC LIMIT 500"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TransferListQuery(c.type, c.text, c.mode, c.limit, c.size), QString(c.sql))
            << c.type << " / " << c.text << " / mode " << c.mode;
}

} // namespace
