// A recipe file with damaged pages, opened or attached: what could be read
// is shown, and the failure is reported with SQLite's message, never taken
// for the end of the recipes.
#include "ProgramSupport.h"

#include "DamagedDatabase.h"
#include "Modules/Database/Database.h"
#include "Modules/Database/OutsideConnection.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <gtest/gtest.h>

using TestSupport::OutsideConnection;
using TestSupport::ProgramRun;

namespace {

constexpr int OpenCommand = 317;     // Alt+O
constexpr int TransferCommand = 333; // Ctrl+R
constexpr int Recipes = 300;

const QString Malformed = "database disk image is malformed";

// A recipe file of an older version (no uniqueness index), one recipe of a
// thousand characters after another, so the table's pages follow each other.
void MakeRecipeFile(const QString &path)
{
    OutsideConnection other(path, true);
    ASSERT_TRUE(other.Run("CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, "
                          "Source TEXT, Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, "
                          "Favourite TEXT, Deleted TEXT, Record INTEGER PRIMARY KEY AUTOINCREMENT)"));
    ASSERT_TRUE(other.Run("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < " +
                          QString::number(Recipes) +
                          ") INSERT INTO Recipes SELECT 'v1.40b', 'Ann', printf('Soup %03d', n), 'Soups', '4', "
                          "'Kitchen', '1~c~water|', hex(randomblob(500)), '', '2012-05-01', '0', '0', n FROM c"));
    // Lists come in title order through the index, so the recipes before
    // the damaged pages are listed before the failure.
    ASSERT_TRUE(other.Run("CREATE INDEX Titles ON Recipes(Title)"));
}

QString Level()
{
    return GetGadgetText(InfoBarLevelLabel);
}

QString Message()
{
    return GetGadgetText(InfoBarMessageLabel);
}

void Click(ProgramRun &run, int gadget)
{
    run.Send(GadgetEvent, TransferWindow, gadget, 0, EventTypeLeftClick);
}

TEST(DamagedDatabase, OpenedItReportsTheFailure)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString path = run.folder.File("Database/damaged.sqlite");
    MakeRecipeFile(path);
    ASSERT_TRUE(TestSupport::DamagePages(path, 0.5, 3));

    run.dialogs.files = {{{path}, 0}};
    run.Send(MenuEvent, MainWindow, 0, OpenCommand);
    EXPECT_GT(CountGadgetItems(RecipeList), 0);
    EXPECT_LT(CountGadgetItems(RecipeList), Recipes);
    EXPECT_EQ(Level(), "Error");
    EXPECT_TRUE(Message().endsWith(Malformed)) << Message().toStdString();
    // No count is claimed that was not read.
    EXPECT_EQ(CountRecords("SELECT COUNT(Instructions) FROM Recipes"), "");
}

TEST(DamagedDatabase, AttachedItIsReportedAndItsRecipesCountAsFailed)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString damaged = run.folder.File("Database/damaged.sqlite");
    MakeRecipeFile(damaged);
    ASSERT_TRUE(TestSupport::DamagePages(damaged, 0.5, 3));
    run.Send(MenuEvent, MainWindow, 0, TransferCommand);
    ASSERT_TRUE(WindowExists(TransferWindow));
    run.dialogs.files = {{{damaged}, 0}};
    Click(run, TransferOpenButton);
    EXPECT_FALSE(TransferDatabaseFile.isEmpty());
    EXPECT_GT(CountGadgetItems(TransferList), 0);
    EXPECT_LT(CountGadgetItems(TransferList), Recipes);
    EXPECT_EQ(Level(), "Error");
    EXPECT_TRUE(Message().endsWith(Malformed)) << Message().toStdString();
    Click(run, TransferCloseButton); // detaches it
    ASSERT_TRUE(TransferDatabaseFile.isEmpty());

    // Listed whole, damaged before the copy: the recipes on the damaged
    // pages are failures, never recipes gone from the other file.
    const QString file = run.folder.File("Database/other.sqlite");
    MakeRecipeFile(file);
    run.dialogs.files = {{{file}, 0}};
    Click(run, TransferOpenButton);
    ASSERT_EQ(CountGadgetItems(TransferList), Recipes);
    for (int row = 0; row < Recipes; ++row)
        SetGadgetItemState(TransferList, row, ItemStateChecked);
    ASSERT_TRUE(TestSupport::DamagePages(file, 0.5, 3));
    Click(run, TransferCopyButton);

    // The first damaged page ends the press (SQLite would refuse to commit
    // a transaction that met one): nothing of it is stored, and the report
    // says so.
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM main.Recipes"), "0");
    EXPECT_EQ(CountGadgetItems(TransferList), Recipes);
    EXPECT_EQ(Level(), "Error");
    EXPECT_EQ(Message(), "The transfer was stopped and undone: " + Malformed +
                             ". Transferred 0 recipes, duplicates skipped 0, no longer in the other database 0, "
                             "failed 300.");
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).contains(Malformed));
}

} // namespace
