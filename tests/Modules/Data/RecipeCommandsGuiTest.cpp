// Copy, delete and recover, and the favourite mark, run through the whole
// program on the selected row of the recipe list.
#include "RecipeListSupport.h"

#include "Modules/Data/RecipeCommands.h"
#include "Toolkit/Files.h"
#include "Toolkit/Windows.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

constexpr int CopyShortcut = 324;     // Ctrl+C
constexpr int DeleteShortcut = 325;   // Ctrl+D
constexpr int FavouriteShortcut = 330; // Ctrl+M
constexpr int DeletePopupItem = 368;
constexpr int FavouriteMenuItem = 19;

QString Clipboard()
{
    return QGuiApplication::clipboard()->text();
}

class RecipeCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run.started, 1);
        cake = InsertRecipe({"Cake", "1", "0", "2~cups~flour|~~Sauce|", "Mix.\nBake."});
        soup = InsertRecipe({"Soup"});
        stew = InsertRecipe({"Stew", "0", "1"});
        ListAll(run);
    }

    ProgramRun run;
    QString cake, soup, stew;
};

TEST_F(RecipeCommands, CopyPutsTheLabelledRecipeOnTheClipboard)
{
    QGuiApplication::clipboard()->setText("before");
    SelectTitle(run, "Cake");
    run.Send(MenuEvent, MainWindow, 0, CopyShortcut);
    const QString text = Clipboard();
    EXPECT_TRUE(text.startsWith("\r\n/*/*****/*/ Copied From Skillet Binder v1.40b /*/*****/*/\r\n"));
    EXPECT_TRUE(text.contains("\r\nIngredients:      2 cups flour\r\nIngredients:        Sauce\r\n\r\n"));
    EXPECT_TRUE(text.contains("\r\nLast updated:     24/02/2013\r\n"));
    EXPECT_TRUE(text.contains("\r\nRecord number:    " + cake + "\r\n"));
    EXPECT_EQ(InfoLevel(), "Information");
    EXPECT_EQ(InfoText(), "Record number: " + cake + " copied to the clipboard.");

    // A deleted recipe is copied too, through the button this time.
    SelectTitle(run, "Stew");
    run.Send(GadgetEvent, MainWindow, CopyButton, 0, EventTypeLeftClick);
    EXPECT_TRUE(Clipboard().contains("\r\nTitle:            Stew\r\n"));
    EXPECT_TRUE(Clipboard().contains("\r\nDeleted:          1\r\n"));
}

TEST_F(RecipeCommands, CopyOfAVanishedRecipeKeepsTheClipboard)
{
    SelectTitle(run, "Soup");
    ASSERT_TRUE(RunDatabaseUpdateWithValues(RecipeDatabase, "DELETE FROM Recipes WHERE Record = ?", {soup}));
    QGuiApplication::clipboard()->setText("kept");
    run.Send(MenuEvent, MainWindow, 0, CopyShortcut);
    EXPECT_EQ(Clipboard(), "kept");
    EXPECT_EQ(InfoLevel(), "Warning");
    EXPECT_EQ(InfoText(), "Record number: " + soup + " was not found, nothing was copied.");
}

TEST_F(RecipeCommands, GuardsRefuseWithoutSelectionOrRecordNumber)
{
    const struct {
        int event;
        const char *noLine;
        const char *noRecord;
    } commands[] = {
        {CopyShortcut, "There was no current line selected.",
         "There was no record number found on the current line."},
        {DeleteShortcut, "There is no current line selected.", "No record number found for that line."},
        {FavouriteShortcut, "There was no current line selected.",
         "There was no record number found on the current line."},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.event);
        SetGadgetState(RecipeList, -1);
        run.Pump();
        run.Send(MenuEvent, MainWindow, 0, c.event);
        EXPECT_EQ(InfoLevel(), "Warning");
        EXPECT_EQ(InfoText(), c.noLine);

        const int row = RowOfTitle("Soup");
        SetGadgetItemText(RecipeList, row, QString(), RecordColumn);
        SelectTitle(run, "Soup");
        run.Send(MenuEvent, MainWindow, 0, c.event);
        EXPECT_EQ(InfoText(), c.noRecord);
        SetGadgetItemText(RecipeList, row, soup, RecordColumn);
    }
    EXPECT_EQ(StoredColumn("Deleted", soup), "0");
    EXPECT_EQ(StoredColumn("Favourite", soup), "0");

    SelectTitle(run, "Stew");
    run.Send(MenuEvent, MainWindow, 0, FavouriteShortcut);
    EXPECT_EQ(InfoText(), "Cannot mark a a deleted recipe, recover it first.");
    EXPECT_EQ(StoredColumn("Favourite", stew), "0");
}

TEST_F(RecipeCommands, DeleteThenRecoverRestoresRowAndDisplay)
{
    SelectTitle(run, "Cake");
    const int row = RowOfTitle("Cake");
    ASSERT_EQ(GetGadgetText(TitleField), "Cake");
    const QString shown = InfoText();

    run.Send(MenuEvent, MainWindow, 0, DeleteShortcut);
    EXPECT_EQ(StoredColumn("Deleted", cake), "1");
    EXPECT_EQ(InfoText(), shown); // a Delete reports nothing of its own
    EXPECT_EQ(RowOfTitle("Cake"), row);
    EXPECT_EQ(GetGadgetItemValue(RecipeList, row), 1); // drawn struck out
    EXPECT_EQ(GetGadgetItemText(RecipeList, row, 2), "1");
    EXPECT_EQ(IconOfListRow(row), DeletedRecipeIcon);
    EXPECT_EQ(GetGadgetText(TitleField), "");
    EXPECT_EQ(CountGadgetItems(IngredientList), 0);

    run.Send(MenuEvent, MainWindow, 0, DeletePopupItem);
    EXPECT_EQ(StoredColumn("Deleted", cake), "0");
    EXPECT_EQ(GetGadgetItemValue(RecipeList, row), 0);
    EXPECT_EQ(GetGadgetItemText(RecipeList, row, 2), "0");
    EXPECT_EQ(IconOfListRow(row), NormalRecipeIcon); // until the next load
    EXPECT_EQ(GetGadgetText(TitleField), "Cake");
    EXPECT_EQ(GetGadgetText(InstructionsEditor), "Mix.\nBake.");
    EXPECT_EQ(CountGadgetItems(IngredientList), 2);
    EXPECT_EQ(InfoText(), "Recipe: " + cake + ", Title: Cake");
}

TEST_F(RecipeCommands, DeleteInFavouritesModeRemovesTheRow)
{
    LastDisplayMode = 1;
    ListAll(run);
    ASSERT_EQ(ListTitles(), QStringList{"Cake"});
    SelectTitle(run, "Cake");
    run.Send(GadgetEvent, MainWindow, DeleteButton, 0, EventTypeLeftClick);
    EXPECT_EQ(StoredColumn("Deleted", cake), "1");
    EXPECT_EQ(CountGadgetItems(RecipeList), 0);
    EXPECT_EQ(GetGadgetText(TitleField), "");
}

TEST_F(RecipeCommands, FailedDeleteLeavesRowAndDisplay)
{
    SelectTitle(run, "Soup");
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase,
                                  "CREATE TRIGGER NoDelete BEFORE UPDATE OF Deleted ON Recipes "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    run.Send(MenuEvent, MainWindow, 0, DeleteShortcut);
    EXPECT_EQ(InfoLevel(), "Error");
    EXPECT_EQ(InfoText(), "The database query failed. refused");
    EXPECT_EQ(GetGadgetItemText(RecipeList, RowOfTitle("Soup"), 2), "0");
    EXPECT_EQ(GetGadgetText(TitleField), "Soup");

    // Tried again once the refusal is gone: the Delete is done, and the bar
    // no longer shows the failure beside the struck-out row.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TRIGGER NoDelete"));
    run.Send(MenuEvent, MainWindow, 0, DeleteShortcut);
    EXPECT_EQ(StoredColumn("Deleted", soup), "1");
    EXPECT_NE(InfoLevel(), "Error");
    EXPECT_EQ(InfoText(), "");
}

TEST_F(RecipeCommands, FavouriteMarksRowThenDatabase)
{
    SelectTitle(run, "Soup");
    const int row = RowOfTitle("Soup");
    run.Send(MenuEvent, MainWindow, 0, FavouriteMenuItem);
    EXPECT_EQ(GetGadgetItemText(RecipeList, row, 1), "1");
    EXPECT_EQ(IconOfListRow(row), FavouriteRecipeIcon);
    EXPECT_EQ(StoredColumn("Favourite", soup), "1");
    EXPECT_EQ(InfoLevel(), "Information");
    EXPECT_EQ(InfoText(), "Record " + soup + " has been updated");
    EXPECT_EQ(CurrentRecord, soup);

    run.Send(MenuEvent, MainWindow, 0, FavouriteShortcut);
    EXPECT_EQ(GetGadgetItemText(RecipeList, row, 1), "0");
    EXPECT_EQ(IconOfListRow(row), NormalRecipeIcon);
    EXPECT_EQ(StoredColumn("Favourite", soup), "0");

    // An empty mark becomes "0", not "1".
    SetGadgetItemText(RecipeList, row, QString(), 1);
    run.Send(MenuEvent, MainWindow, 0, FavouriteShortcut);
    EXPECT_EQ(GetGadgetItemText(RecipeList, row, 1), "0");
    EXPECT_EQ(StoredColumn("Favourite", soup), "0");

    // A refused update leaves the row marked and says so.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase,
                                  "CREATE TRIGGER NoMark BEFORE UPDATE OF Favourite ON Recipes "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    run.Send(MenuEvent, MainWindow, 0, FavouriteShortcut);
    EXPECT_EQ(GetGadgetItemText(RecipeList, row, 1), "1");
    EXPECT_EQ(IconOfListRow(row), FavouriteRecipeIcon);
    EXPECT_EQ(StoredColumn("Favourite", soup), "0");
    EXPECT_EQ(InfoLevel(), "Error");
    EXPECT_EQ(InfoText(), "The database update query failed. refused");
}

TEST(RecipeCommandsRestart, FavouriteSurvivesARestart)
{
    ScratchFolder keep;
    const QString saved = keep.File("saved.sqlite");
    QString soup;
    {
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        soup = InsertRecipe({"Soup"});
        ListAll(run);
        SelectTitle(run, "Soup");
        run.Send(MenuEvent, MainWindow, 0, FavouriteShortcut);
        run.ShutDownNow();
        ASSERT_TRUE(QFile::copy(DatabaseFile, saved));
    }
    ProgramRun again([&](ScratchFolder &folder) {
        QDir().mkpath(folder.File("Database"));
        QFile::copy(saved, folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
    });
    ASSERT_EQ(again.started, 1);
    ListAll(again);
    const int row = RowOfTitle("Soup");
    ASSERT_GE(row, 0);
    EXPECT_EQ(GetGadgetItemText(RecipeList, row, 1), "1");
    EXPECT_EQ(IconOfListRow(row), FavouriteRecipeIcon);
}

} // namespace
