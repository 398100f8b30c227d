// The setup window run through the whole program: the options shown and
// saved for shutdown, the title dictionary edited in place, its lines added
// and deleted, and the quick-import folder.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Windows.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

constexpr int SetupShortcut = 339; // F7
constexpr int AboutShortcut = 340; // Alt+A
constexpr int SetupEscape = 347;

QTreeView *Grid()
{
    return qobject_cast<QTreeView *>(GetGadgetHandle(SetupDictionaryList));
}

QLineEdit *OpenEditor()
{
    for (QLineEdit *e : Grid()->viewport()->findChildren<QLineEdit *>())
        if (!e->isHidden())
            return e;
    return nullptr;
}

// A grid cell typed in as a user does: double click, type, Return.
void EditCell(ProgramRun &run, int row, int column, const QString &text)
{
    static_cast<QAbstractItemView *>(Grid())->edit(Grid()->model()->index(row, column));
    QLineEdit *editor = OpenEditor();
    ASSERT_NE(editor, nullptr) << row << "," << column;
    editor->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, {});
    QApplication::sendEvent(editor, &press);
    run.Pump();
    ASSERT_EQ(OpenEditor(), nullptr);
}

QStringList GridRow(int row)
{
    return {GetGadgetItemText(SetupDictionaryList, row, 1), GetGadgetItemText(SetupDictionaryList, row, 2),
            GetGadgetItemText(SetupDictionaryList, row, 3)};
}

QStringList ListEntry(int index)
{
    const DictionaryEntry &e = DictionaryList.at(index);
    return {e.SearchWord, e.ReplaceWord, e.Record};
}

// The program's own Dictionary table as "search=replace" pairs in record
// order.
QStringList StoredDictionary()
{
    QStringList rows;
    if (RunDatabaseQuery(MasterDatabase, "SELECT SearchWord, ReplaceWord FROM Dictionary ORDER BY Record")) {
        while (FetchNextRow(MasterDatabase))
            rows << GetColumnText(MasterDatabase, 0) + "=" + GetColumnText(MasterDatabase, 1);
        EndDatabaseQuery(MasterDatabase);
    }
    return rows;
}

QString StoredSetting(const QString &column)
{
    return CountRecords("SELECT " + column + " FROM Settings WHERE Record = 1");
}

// Two dictionary rows in the table, loaded as start-up loads them.
void LoadTwoDictionaryRows()
{
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "INSERT INTO Dictionary(SearchWord, ReplaceWord) "
                                                  "VALUES('&amp;', '&'), ('Bbq', 'BBQ')"));
    ReadProgramOptions();
    ASSERT_EQ(DictionaryList.size(), 2);
}

QString InfoMessage()
{
    return GetGadgetText(InfoBarMessageLabel);
}

TEST(SetupWindow, ShowsTheOptionsAndSaveKeepsThemForShutdown)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    LoadTwoDictionaryRows();
    ImportDirectoryPath = "/old/folder/";

    run.Send(MenuEvent, MainWindow, 0, SetupShortcut);
    ASSERT_TRUE(WindowExists(SetupWindow));
    EXPECT_EQ(GetWindowTitle(SetupWindow), "Change SkilletBinder settings");
    EXPECT_EQ(FormTitle, "Change SkilletBinder settings");
    EXPECT_EQ(FormOpen, 1);
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(InfoMessage(), "Change SkilletBinder settings");

    // The default row: only the title cleaning is on; the list size of 500
    // is shown as it is, not cut to 100.
    for (int box : {SetupDeleteAfterImportBox, SetupFixTitleCaseBox, SetupShowCounterBox,
                    SetupCheckImportDirectoryBox, SetupQueryLimitBox})
        EXPECT_EQ(GetGadgetState(box), 0) << box;
    EXPECT_EQ(GetGadgetState(SetupCleanBadCharactersBox), 1);
    EXPECT_EQ(GetGadgetState(SetupQuerySizeSpin), 500);
    EXPECT_EQ(GetGadgetText(SetupFolderField), "/old/folder/");
    ASSERT_EQ(CountGadgetItems(SetupDictionaryList), 2);
    EXPECT_EQ(GridRow(0), QStringList({"&amp;", "&", DictionaryList[0].Record}));
    EXPECT_EQ(GridRow(1), QStringList({"Bbq", "BBQ", DictionaryList[1].Record}));
    EXPECT_FALSE(DictionaryList[0].Record.isEmpty());

    // The user changes every kind of control.
    SetGadgetState(SetupDeleteAfterImportBox, 1);
    SetGadgetState(SetupQueryLimitBox, 1);
    SetGadgetState(SetupCleanBadCharactersBox, 0);
    SetGadgetState(SetupQuerySizeSpin, 120);
    run.Send(GadgetEvent, SetupWindow, SetupQuerySizeSpin);
    EXPECT_EQ(GetGadgetText(SetupQuerySizeSpin), "120");
    run.dialogs.folders << "/home/cook/drop";
    run.Send(GadgetEvent, SetupWindow, SetupFolderButton);
    EXPECT_EQ(run.dialogs.shown.last().title, "Set the quick import path");
    EXPECT_EQ(GetGadgetText(SetupFolderField), "/home/cook/drop/");
    EXPECT_EQ(InfoMessage(), "Quick import directory is: /home/cook/drop/");
    EXPECT_EQ(ImportDirectoryPath, "/old/folder/"); // only Save takes it
    EditCell(run, 1, 2, "B.B.Q.");
    run.Send(GadgetEvent, SetupWindow, SetupAddLineButton);
    ASSERT_EQ(CountGadgetItems(SetupDictionaryList), 3);
    EXPECT_EQ(GridRow(2), QStringList({"", "", ""}));
    EditCell(run, 2, 1, "Its'");
    EditCell(run, 2, 2, "It's");

    run.Send(GadgetEvent, SetupWindow, SetupSaveButton);
    EXPECT_FALSE(WindowExists(SetupWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(DeleteAfterImport, 1);
    EXPECT_EQ(QueryReturnLimit, 1);
    EXPECT_EQ(CleanBadCharacters, 0);
    EXPECT_EQ(FixTitleCaseImport, 0);
    EXPECT_EQ(QueryReturnSize, 120);
    EXPECT_EQ(ImportDirectoryPath, "/home/cook/drop/");
    ASSERT_EQ(DictionaryList.size(), 3);
    EXPECT_EQ(ListEntry(1).mid(0, 2), QStringList({"Bbq", "B.B.Q."}));
    EXPECT_EQ(ListEntry(2), QStringList({"Its'", "It's", ""}));
    // Nothing reaches the database before shutdown.
    EXPECT_EQ(StoredSetting("QueryReturnSize"), "500");
    EXPECT_EQ(StoredDictionary(), QStringList({"&amp;=&", "Bbq=BBQ"}));

    run.ShutDownNow();
    EXPECT_EQ(StoredSetting("DeleteAfterImport"), "1");
    EXPECT_EQ(StoredSetting("QueryReturnLimit"), "1");
    EXPECT_EQ(StoredSetting("CleanBadCharacters"), "0");
    EXPECT_EQ(StoredSetting("QueryReturnSize"), "120");
    EXPECT_EQ(StoredSetting("ImportDirectoryPath"), "/home/cook/drop/");
    EXPECT_EQ(StoredDictionary(), QStringList({"&amp;=&", "Bbq=B.B.Q.", "Its'=It's"}));
}

TEST(SetupWindow, ASecondLineWithTheSameSearchWordIsLeftOutAndTheUserTold)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    LoadTwoDictionaryRows();
    run.Send(MenuEvent, MainWindow, 0, SetupShortcut);
    ASSERT_TRUE(WindowExists(SetupWindow));
    for (const char *replacement : {"B-B-Q", "bar-b-q"}) {
        run.Send(GadgetEvent, SetupWindow, SetupAddLineButton);
        const int row = CountGadgetItems(SetupDictionaryList) - 1;
        EditCell(run, row, 1, "Bbq");
        EditCell(run, row, 2, replacement);
    }
    run.Send(GadgetEvent, SetupWindow, SetupSaveButton);
    EXPECT_FALSE(WindowExists(SetupWindow));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(InfoMessage(), "Search word [Bbq] is on more than one dictionary line: only its first line is kept.");
    run.ShutDownNow();
    EXPECT_EQ(StoredDictionary(), QStringList({"&amp;=&", "Bbq=BBQ"}));
}

TEST(SetupWindow, ExitAndCancelChangeNothing)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    LoadTwoDictionaryRows();
    ImportDirectoryPath = "/kept/";

    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Exit button");
        run.Send(MenuEvent, MainWindow, 0, SetupShortcut);
        ASSERT_TRUE(WindowExists(SetupWindow));
        SetGadgetState(SetupFixTitleCaseBox, 1);
        SetGadgetState(SetupQuerySizeSpin, 7);
        EditCell(run, 0, 1, "changed");
        run.Send(GadgetEvent, SetupWindow, SetupAddLineButton);

        // A cancelled folder dialog leaves the field as it was.
        run.Send(GadgetEvent, SetupWindow, SetupFolderButton);
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
        EXPECT_EQ(InfoMessage(), "Nothing to do, user cancelled the quick import directory setup.");
        EXPECT_EQ(GetGadgetText(SetupFolderField), "/kept/");

        if (escape)
            run.Send(MenuEvent, SetupWindow, 0, SetupEscape);
        else
            run.Send(GadgetEvent, SetupWindow, SetupExitButton);
        EXPECT_FALSE(WindowExists(SetupWindow));
        EXPECT_EQ(FormOpen, 0);
        EXPECT_FALSE(IsWindowDisabled(MainWindow));
        EXPECT_EQ(FixTitleCaseImport, 0);
        EXPECT_EQ(QueryReturnSize, 500);
        ASSERT_EQ(DictionaryList.size(), 2);
        EXPECT_EQ(DictionaryList[0].SearchWord, "&amp;");
    }
}

TEST(SetupWindow, RefusedWhileAnotherWindowIsOpen)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, AboutShortcut);
    ASSERT_TRUE(WindowExists(AboutWindow));
    run.Send(MenuEvent, MainWindow, 0, SetupShortcut);
    EXPECT_FALSE(WindowExists(SetupWindow));
    EXPECT_EQ(InfoMessage(), "Another program window is still open.");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
}

TEST(SetupWindow, DeletingALineReachesTheTableAtOnce)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    LoadTwoDictionaryRows();
    // Another recipe file is open, with a dictionary of its own: the lines
    // are the program's own and go from its own file.
    const QString other = run.folder.File("Database/other.sqlite");
    ASSERT_TRUE(QFile::copy(DatabaseFile, other));
    QString why;
    ASSERT_TRUE(SwitchRecipeDatabase(other, false, why)) << why.toStdString();
    ASSERT_NE(RecipeDatabase, MasterDatabase);
    run.Send(MenuEvent, MainWindow, 0, SetupShortcut);
    ASSERT_TRUE(WindowExists(SetupWindow));

    // No line selected.
    run.Send(GadgetEvent, SetupWindow, SetupDeleteLineButton);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(InfoMessage(), "There is no current line selected to delete.");

    // A line added in this run has no record number yet.
    run.Send(GadgetEvent, SetupWindow, SetupAddLineButton);
    SetGadgetState(SetupDictionaryList, 2);
    run.Send(GadgetEvent, SetupWindow, SetupDeleteLineButton);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(InfoMessage(), "There was no record number found on the current line to delete.");
    EXPECT_EQ(CountGadgetItems(SetupDictionaryList), 3);

    // A stored line goes from the grid, the list and the table, and stays
    // gone although the window is then left without saving.
    SetGadgetState(SetupDictionaryList, 0);
    run.Send(GadgetEvent, SetupWindow, SetupDeleteLineButton);
    EXPECT_EQ(InfoMessage(), "Search character [&amp;] deleted from dictionary.");
    ASSERT_EQ(CountGadgetItems(SetupDictionaryList), 2);
    EXPECT_EQ(GridRow(0).first(), "Bbq");
    ASSERT_EQ(DictionaryList.size(), 1);
    EXPECT_EQ(DictionaryList[0].SearchWord, "Bbq");
    EXPECT_EQ(StoredDictionary(), QStringList({"Bbq=BBQ"}));
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Dictionary"), "2"); // the other file's
    run.Send(GadgetEvent, SetupWindow, SetupExitButton);
    run.ShutDownNow();
    EXPECT_EQ(StoredDictionary(), QStringList({"Bbq=BBQ"}));
}

TEST(SetupWindow, FailedDeleteIsReportedAndKeepsTheLine)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    LoadTwoDictionaryRows();
    run.Send(MenuEvent, MainWindow, 0, SetupShortcut);
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Dictionary"));
    SetGadgetState(SetupDictionaryList, 1);
    run.Send(GadgetEvent, SetupWindow, SetupDeleteLineButton);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_TRUE(InfoMessage().startsWith("Could not delete the item from the dictionary. "));
    EXPECT_TRUE(InfoMessage().contains("no such table")) << InfoMessage().toStdString();
    EXPECT_EQ(CountGadgetItems(SetupDictionaryList), 2);
    EXPECT_EQ(DictionaryList.size(), 2);
    EXPECT_TRUE(TestSupport::ReadBytes(ErrorLogFile).contains("DeleteDictionaryLine()"));
}

} // namespace
