// The export form and the plain-text writer, as the user runs them: the
// form's search, the save dialog, the question before replacing a file and
// the reports.
#include "FileSizeLimit.h"
#include "FileTargets.h"
#include "ProgramSupport.h"

#include "Modules/Data/Data.h"
#include "Modules/Export/Export.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;
using TestSupport::SettingsValue;

namespace {

constexpr int ExportCommand = 320; // Alt+E
constexpr int TextType = 1;

struct Row {
    QString title;
    QString ingredients;
    QString deleted = "0";
    QString owner = "Home kitchen";
    QString instructions = "Heat.";
    QString lastUpdate = "2013-02-24";
};

void Insert(const Row &r)
{
    ASSERT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES('v1.40b', ?, ?, 'Soups', '2', '', ?, ?, '', ?, '0', ?)",
        {r.owner, r.title, r.ingredients, r.instructions, r.lastUpdate, r.deleted}));
}

// Sent straight to the widget, as the keyboard would deliver it.
void PressKey(QWidget *w, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

QString Text(const QString &path)
{
    return QString::fromUtf8(TestSupport::ReadBytes(path));
}

class Export : public ::testing::Test {
protected:
    // Opens the form, sets the search and file type, answers the save
    // dialog with the path and presses Export.
    static void RunExport(ProgramRun &run, int type, int field, const QString &text, const QString &path,
                          int fileType = TextType, bool andMode = false)
    {
        if (!WindowExists(ExportWindow))
            run.Send(MenuEvent, MainWindow, 0, ExportCommand);
        ASSERT_TRUE(WindowExists(ExportWindow));
        SetGadgetState(ExportSearchType, type);
        SetGadgetState(ExportSearchField, field);
        SetGadgetText(ExportSearchText, text);
        SetGadgetState(andMode ? ExportAndOption : ExportOrOption, 1);
        SetGadgetState(ExportFileType, fileType);
        if (!path.isNull())
            run.dialogs.files.append({{path}, 0});
        run.Send(GadgetEvent, ExportWindow, ExportRunButton, 0, EventTypeLeftClick);
    }
    // An omelette and a milkshake stored, the export window open on them.
    static void OpenWithTwoRecipes(ProgramRun &run)
    {
        Insert({"Omelette", "2~~egg|"});
        Insert({"Milkshake", "1~cup~milk|"});
        run.Pump();
        run.Send(MenuEvent, MainWindow, 0, ExportCommand);
        ASSERT_TRUE(WindowExists(ExportWindow));
    }
};

// The example recipe of the format, block line by line; its last
// ingredient has no closing "|" and is written all the same.
TEST_F(Export, PlainTextBlockOfARecipe)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted, Record) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"v1.40b", "Home kitchen", "Pea Soup", "Soups,Quick", "4", "Grandma's book",
         "2~cups~split peas|~~TOPPING|1~tsp~it''s salt", "Soak the peas.\nSimmer 1 hour.", "pea soup.jpg",
         "2013-02-24", "1", "0", "7"}));
    const QString path = run.folder.File("menu");
    ImportCounter = 99;
    ExportTextFile(path, "SELECT * FROM recipes WHERE Title = 'Pea Soup'");
    EXPECT_EQ(ImportCounter, 1);
    const QStringList expected = {
        "",
        "/*/*****/*/ Exported from Skillet Binder v1.40b /*/*****/*/",
        "",
        "Version:          v1.40b",
        "Owner:            Home kitchen",
        "",
        "Title:            Pea Soup",
        "Categories:       Soups,Quick",
        "Serves:           4",
        "Source:           Grandma's book",
        "",
        "Ingredients:      2 cups split peas",
        "Ingredients:        TOPPING",
        "Ingredients:      1 tsp it's salt",
        "",
        "Instructions:     Soak the peas.\nSimmer 1 hour.",
        "",
        "Picture name:     pea soup.jpg",
        "Last updated:     24/02/2013",
        "Deleted:          0",
        "Record number:    7",
        "",
    };
    const QString written = Text(path + ".txt");
    ASSERT_TRUE(written.endsWith("\r\n"));
    const QStringList lines = written.chopped(2).split("\r\n");
    ASSERT_EQ(lines.size(), expected.size()) << written.toStdString();
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST_F(Export, PlainTextIngredientLinesDatesAndDeletedRecipes)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"A", "a~b~c|d~e~f|"});
    Insert({"B", "a~b~c|d~e~f"});
    Insert({"C", ""});
    Insert({"D", "x~~''''|", "1", "it''s mine", "Stir.", ""});
    const QString path = run.folder.File("all.txt");
    EXPECT_EQ(ExportTextFile(path, "SELECT * FROM recipes ORDER BY Title ASC"), 4);
    EXPECT_EQ(ImportCounter, 4);
    const QStringList blocks = Text(path).split("/*/*****/*/ Exported from Skillet Binder v1.40b /*/*****/*/");
    ASSERT_EQ(blocks.size(), 5);
    auto ingredientLines = [](const QString &block) { return int(block.count("Ingredients:      ")); };
    EXPECT_EQ(ingredientLines(blocks[1]), 2);
    EXPECT_EQ(ingredientLines(blocks[2]), 2);
    EXPECT_TRUE(blocks[2].contains("Ingredients:      d e f\r\n"));
    // No ingredients: two empty lines between the source and the instructions.
    EXPECT_EQ(ingredientLines(blocks[3]), 0);
    EXPECT_TRUE(blocks[3].contains("Source:           \r\n\r\n\r\nInstructions:     Heat.\r\n"));
    EXPECT_TRUE(blocks[4].contains("Owner:            it's mine\r\n"));
    EXPECT_TRUE(blocks[4].contains("Ingredients:      x  ''\r\n"));
    EXPECT_TRUE(blocks[4].contains("Last updated:     \r\nDeleted:          1\r\n"));
}

TEST_F(Export, PlainTextFailuresAreReportedAndKeepTheCount)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"A", "x|"});
    ImportCounter = 5;
    EXPECT_EQ(ExportTextFile(run.folder.File("no/such/folder/a.txt"), "SELECT * FROM recipes"), -1);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "The export file could not be created: " +
                                                      run.folder.File("no/such/folder/a.txt") + ". " +
                                                      TestSupport::QtErrorText(ENOENT) + ".");
    EXPECT_EQ(ImportCounter, 5);

    // A failed query or a full disk leaves the user's earlier export whole.
    const QByteArray earlier = "an earlier export\r\n";
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("b.txt"), earlier));
    EXPECT_EQ(ExportTextFile(run.folder.File("b.txt"), "SELECT * FROM no_such_table"), -1);
    EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).startsWith("The database query failed. "));
    EXPECT_EQ(ImportCounter, 5);
    EXPECT_EQ(TestSupport::ReadBytes(run.folder.File("b.txt")), earlier);
    EXPECT_TRUE(Text(ErrorLogFile).contains("ExportTextFile()"));
    for (int i = 0; i < 40; ++i)
        Insert({"Long " + QString::number(i), "x|", "0", "Home kitchen", QString(2000, u'i')});
    {
        TestSupport::FileSizeLimit limit(QFileInfo(ErrorLogFile).size() + 16 * 1024);
        EXPECT_EQ(ExportTextFile(run.folder.File("b.txt"), "SELECT * FROM recipes"), -1);
    }
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    // The system's reason is said with the file.
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "The export file could not be written completely: " +
                                                      run.folder.File("b.txt") + ". " +
                                                      TestSupport::QtErrorText(EFBIG) + ".");
    EXPECT_EQ(TestSupport::ReadBytes(run.folder.File("b.txt")), earlier);
    EXPECT_EQ(QDir(run.folder.Path()).entryList({"b.txt*"}, QDir::Files), QStringList({"b.txt"}));

    EXPECT_EQ(ExportTextFile(run.folder.File("c.txt"), "SELECT * FROM recipes WHERE Title = 'none'"), 0);
    EXPECT_EQ(ImportCounter, 0);
    EXPECT_FALSE(QFile::exists(run.folder.File("c.txt"))); // no rows, no file

    // With room, the export replaces the earlier one.
    EXPECT_EQ(ExportTextFile(run.folder.File("b.txt"), "SELECT * FROM recipes"), 41);
    EXPECT_TRUE(Text(run.folder.File("b.txt")).contains("Long 39"));
}

TEST_F(Export, FormRestoresTheLastSearchAndKeepsTheChoices)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ExportWindowFindType = 7;
    ExportWindowFindField = 4;
    ExportWindowFindText = "Soup";
    ExportWindowCloseMode = 1;
    ExportWindowFindMode = 1;
    run.Send(MenuEvent, MainWindow, 0, ExportCommand);
    ASSERT_TRUE(WindowExists(ExportWindow));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_EQ(GetWindowTitle(ExportWindow), "Export SkilletBinder recipes");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Export SkilletBinder recipes");
    EXPECT_EQ(CountGadgetItems(ExportSearchType), 9);
    EXPECT_EQ(GetGadgetText(ExportSearchType), "Starts with");
    EXPECT_EQ(CountGadgetItems(ExportSearchField), 13);
    EXPECT_EQ(GetGadgetText(ExportSearchField), "Categories");
    EXPECT_EQ(GetGadgetText(ExportSearchText), "Soup");
    int start = -1, end = -1;
    GetEditSelection(ExportSearchText, &start, &end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(GetGadgetState(ExportCloseBox), 1);
    EXPECT_EQ(GetGadgetState(ExportAndOption), 1);
    EXPECT_EQ(GetGadgetState(ExportOrOption), 0);
    ASSERT_EQ(CountGadgetItems(ExportFileType), 2);
    EXPECT_EQ(GetGadgetItemText(ExportFileType, 0), "SkilletBinder XML (*.sbxml)");
    EXPECT_EQ(GetGadgetItemText(ExportFileType, 1), "Standard text (*.txt)");
    EXPECT_EQ(GetGadgetState(ExportFileType), 0);

    // What the user changes goes into the options.
    SetGadgetState(ExportSearchType, 1);
    run.Send(GadgetEvent, ExportWindow, ExportSearchType, 0, EventTypeChange);
    SetGadgetState(ExportSearchField, 3);
    run.Send(GadgetEvent, ExportWindow, ExportSearchField, 0, EventTypeChange);
    SetGadgetText(ExportSearchText, "Pie");
    run.Send(GadgetEvent, ExportWindow, ExportSearchText, 0, EventTypeChange);
    SetGadgetState(ExportCloseBox, 0);
    run.Send(GadgetEvent, ExportWindow, ExportCloseBox, 0, EventTypeLeftClick);
    SetGadgetState(ExportOrOption, 1);
    run.Send(GadgetEvent, ExportWindow, ExportOrOption, 0, EventTypeLeftClick);
    EXPECT_EQ(ExportWindowFindType, 1);
    EXPECT_EQ(ExportWindowFindField, 3);
    EXPECT_EQ(ExportWindowFindText, "Pie");
    EXPECT_EQ(ExportWindowCloseMode, 0);
    EXPECT_EQ(ExportWindowFindMode, 0);

    run.Send(MenuEvent, ExportWindow, 0, 349); // Escape
    EXPECT_FALSE(WindowExists(ExportWindow));
    EXPECT_EQ(FormOpen, 0);

    // A stored choice out of range selects the first row.
    ExportWindowFindField = 40;
    ExportWindowFindType = -3;
    run.Send(MenuEvent, MainWindow, 0, ExportCommand);
    EXPECT_EQ(GetGadgetState(ExportSearchField), 0);
    EXPECT_EQ(GetGadgetState(ExportSearchType), 0);
    // Another window open: the command only warns.
    CloseMyWindow(ExportWindow);
    AddRecipe();
    ASSERT_TRUE(WindowExists(RecipeFormWindow));
    run.Send(GadgetEvent, MainWindow, ExportButton, 0, EventTypeLeftClick);
    EXPECT_FALSE(WindowExists(ExportWindow));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Another program window is still open, close that one first.");
    CloseMyWindow(RecipeFormWindow);
}

// The search text is kept as it is typed, whatever closes the window
// afterwards: closing takes the focus from the field, and that event comes
// after the field is gone. Exit stores it in the settings for the next run.
TEST_F(Export, TypedSearchTextIsKeptAfterClosingAndAcrossARestart)
{
    constexpr int ExitCommand = 322; // Alt+X
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();

    enum Close { EscapeKey, CloseBox, ExitButton };
    struct Case {
        const char *why;
        Close close;
        QString typed;
    };
    const Case cases[] = {
        {"Escape", EscapeKey, "Pie"},
        {"close box", CloseBox, "Pie crust"},
        {"Exit button", ExitButton, "Mom's pie"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        run.Send(MenuEvent, MainWindow, 0, ExportCommand);
        ASSERT_TRUE(WindowExists(ExportWindow));
        QWidget *field = GetGadgetHandle(ExportSearchText);
        ASSERT_EQ(QApplication::focusWidget(), field);
        SetGadgetText(ExportSearchText, QString());
        for (QChar ch : c.typed)
            PressKey(field, ch.toUpper().unicode(), {}, QString(ch));
        run.Pump();
        ASSERT_EQ(GetGadgetText(ExportSearchText), c.typed);

        switch (c.close) {
        case EscapeKey:
            PressKey(field, Qt::Key_Escape);
            break;
        case CloseBox:
            GetWindowHandle(ExportWindow)->windowHandle()->close();
            break;
        case ExitButton:
            PostEvent(GadgetEvent, ExportWindow, ExportExitButton, 0, EventTypeLeftClick);
            break;
        }
        run.Pump();
        ASSERT_FALSE(WindowExists(ExportWindow));
        EXPECT_EQ(ExportWindowFindText, c.typed);

        // Opened again, the field shows it with the caret at its end.
        run.Send(MenuEvent, MainWindow, 0, ExportCommand);
        EXPECT_EQ(GetGadgetText(ExportSearchText), c.typed);
        int start = -1, end = -1;
        GetEditSelection(ExportSearchText, &start, &end);
        EXPECT_EQ(start, c.typed.size());
        PressKey(GetGadgetHandle(ExportSearchText), Qt::Key_Escape);
        run.Pump();
        ASSERT_FALSE(WindowExists(ExportWindow));
        EXPECT_EQ(ExportWindowFindText, c.typed);
    }

    run.Send(MenuEvent, MainWindow, 0, ExitCommand);
    ASSERT_EQ(ProgramQuit, 1);
    run.ShutDownNow();
    EXPECT_EQ(SettingsValue("ExportWindowFindText"), "Mom's pie");
    EndProgram();
    ResetGlobals();

    // The next run in the same folder fills the field from the settings.
    run.started = StartUp();
    ASSERT_EQ(run.started, 1);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, ExportCommand);
    ASSERT_TRUE(WindowExists(ExportWindow));
    EXPECT_EQ(GetGadgetText(ExportSearchText), "Mom's pie");
}

TEST_F(Export, FormExportsTheMatchingRecipesInTitleOrder)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"Omelette", "2~~egg|1~cup~milk|"});
    Insert({"Boiled egg", "1~~egg|", "1"}); // deleted recipes go out too
    Insert({"Milkshake", "1~cup~milk|"});
    run.Pump();

    const QString path = run.folder.File("or.txt");
    RunExport(run, 0, 7, "egg,milk", path);
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].kind, "save");
    EXPECT_EQ(run.dialogs.shown[0].title, "Export file to");
    EXPECT_EQ(run.dialogs.shown[0].text, "Standard text file (*.txt)|*.txt|");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Finished Exporting 3 records.");
    const QString text = Text(path);
    const qsizetype boiled = text.indexOf("Title:            Boiled egg");
    const qsizetype milkshake = text.indexOf("Title:            Milkshake");
    const qsizetype omelette = text.indexOf("Title:            Omelette");
    EXPECT_TRUE(boiled >= 0 && boiled < milkshake && milkshake < omelette) << text.toStdString();

    // The form stays open; the next export asks again.
    ASSERT_TRUE(WindowExists(ExportWindow));
    RunExport(run, 0, 7, "egg,milk", run.folder.File("and.txt"), TextType, true);
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Finished Exporting 1 records.");
    EXPECT_TRUE(Text(run.folder.File("and.txt")).contains("Title:            Omelette"));

    // The XML type offers its own file pattern.
    RunExport(run, 0, 0, "", QString(), 0);
    EXPECT_EQ(run.dialogs.shown.last().text, "SkilletBinder XML (*.sbxml)|*.sbxml|");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Nothing to do, user cancelled the Export process.");
}

// Return exports as the Export button does; with "Close after Return
// pressed" ticked the window closes once a file is written, and stays for
// a cancelled export or one that matched nothing.
TEST_F(Export, ReturnExportsAndTheBoxClosesTheWindowAfterAWrittenFile)
{
    constexpr int ExportReturn = 385;
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    OpenWithTwoRecipes(run);
    SetGadgetState(ExportFileType, 0); // own XML: nothing matched, no file

    struct Case {
        const char *why;
        bool ticked;
        const char *text;
        const char *file; // nullptr: the save dialog is cancelled
        bool written;
        bool stays;
        const char *message;
    };
    const Case cases[] = {
        {"box not ticked", false, "Omelette", "one.sbxml", true, true, "Finished Exporting 1 records."},
        {"ticked, cancelled", true, "Omelette", nullptr, false, true,
         "Nothing to do, user cancelled the Export process."},
        {"ticked, nothing matches", true, "Pancake", "none.sbxml", false, true, "Finished Exporting 0 records. Nothing matched, so no file was written."},
        {"ticked, a file written", true, "", "all.sbxml", true, false, "Finished Exporting 2 records."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(WindowExists(ExportWindow));
        SetGadgetState(ExportCloseBox, c.ticked ? 1 : 0);
        SetGadgetText(ExportSearchText, c.text);
        const QString path = c.file ? run.folder.File(c.file) : QString();
        run.dialogs.files.append({c.file ? QStringList{path} : QStringList{}, 0});
        run.Send(MenuEvent, ExportWindow, 0, ExportReturn);
        EXPECT_EQ(run.dialogs.shown.last().kind, "save");
        if (c.file)
            EXPECT_EQ(QFileInfo::exists(path), c.written);
        EXPECT_EQ(WindowExists(ExportWindow), c.stays);
        run.Pump();
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), c.message);
    }
    EXPECT_EQ(FormOpen, 0);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    EXPECT_TRUE(Text(run.folder.File("all.sbxml")).contains("<Title>Milkshake</Title>"));

    // A second Return after the window closed does nothing.
    const qsizetype dialogs = run.dialogs.shown.size();
    run.Send(MenuEvent, ExportWindow, 0, ExportReturn);
    EXPECT_EQ(run.dialogs.shown.size(), dialogs);
}

// A long export counts on the form's title and keeps the windows served
// (a timer of the form runs while it writes); the title comes back after.
TEST_F(Export, ProgressOnTheTitleWhileTheWindowsAreServed)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    OpenWithTwoRecipes(run);
    const QString title = GetWindowTitle(ExportWindow);
    QStringList seen;
    StartWindowTimer(ExportWindow, 1, 0, [&] { seen << GetWindowTitle(ExportWindow); });

    const struct {
        int fileType;
        const char *file;
    } cases[] = {{TextType, "all.txt"}, {0, "all.sbxml"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        seen.clear();
        RunExport(run, 0, 0, "", run.folder.File(c.file), c.fileType);
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Finished Exporting 2 records.");
        EXPECT_TRUE(seen.contains(title + " - 0 records exported")) << seen.join(" / ").toStdString();
        EXPECT_EQ(GetWindowTitle(ExportWindow), title);
    }
    StopWindowTimer(ExportWindow, 1);
}

TEST_F(Export, ReplacingAFileIsAskedAndAFailureIsNotReportedAsSuccess)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"Soup", "1~l~water|"});
    run.Pump();
    const QString existing = run.folder.File("menu.txt");
    ASSERT_TRUE(TestSupport::WriteBytes(existing, "keep me"));

    // The question names the file the writer would replace: the chosen
    // name gets its extension first.
    run.dialogs.buttons.append(MessageResultNo);
    RunExport(run, 0, 3, "Soup", run.folder.File("menu"));
    ASSERT_EQ(run.dialogs.shown.size(), 2);
    EXPECT_EQ(run.dialogs.shown[1].kind, "message");
    EXPECT_EQ(run.dialogs.shown[1].text, "The file menu.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(run.dialogs.shown[1].flags & 7, MessageBoxYesNo);
    EXPECT_EQ(TestSupport::ReadBytes(existing), "keep me");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Nothing to do, user cancelled the Export process.");

    run.dialogs.buttons.append(MessageResultYes);
    RunExport(run, 0, 3, "Soup", existing);
    EXPECT_TRUE(Text(existing).contains("Title:            Soup"));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Finished Exporting 1 records.");

    // A search that matches nothing writes no file of either type: the file
    // of that name, replacing it agreed, stays as it was.
    for (const char *name : {"menu.txt", "menu.sbxml"}) {
        SCOPED_TRACE(name);
        const QString kept = run.folder.File(name);
        ASSERT_TRUE(TestSupport::WriteBytes(kept, "keep me"));
        run.dialogs.buttons.append(MessageResultYes);
        RunExport(run, 0, 3, "Omelette", kept, QString(name).endsWith(".txt") ? TextType : 0);
        EXPECT_EQ(TestSupport::ReadBytes(kept), "keep me");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Finished Exporting 0 records. Nothing matched, so no file was written.");
    }

    // A new file is not asked about.
    const int shown = int(run.dialogs.shown.size());
    RunExport(run, 0, 3, "Soup", run.folder.File("new.txt"));
    EXPECT_EQ(run.dialogs.shown.size(), shown + 1);

    // The writer's error stays on the bar.
    RunExport(run, 0, 3, "Soup", run.folder.File("missing/menu.txt"));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).startsWith("The export file could not be created: "));

    // Cancelled dialog.
    RunExport(run, 0, 3, "Soup", QString());
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Nothing to do, user cancelled the Export process.");
    CloseMyWindow(ExportWindow);
}

// Exporting onto what is not a plain file: a link is followed (the link
// stays, the file it names gets the export); a pipe, a folder or a device is
// refused with its reason before any question, and nothing is said to be
// exported. The writers refuse it too when called alone.
TEST_F(Export, OntoLinksPipesFoldersAndDevices)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"Soup", "1~l~water|"});
    run.Pump();
    for (const TestSupport::FileTarget &t : TestSupport::FileTargets) {
        TestSupport::ScratchFolder dir;
        if (!TestSupport::MakeFileTarget(dir, t, "target.txt"))
            continue; // a device where this system makes none
        const QString path = dir.File("target.txt");
        const mode_t kind = TestSupport::FileTypeAt(path);
        const bool replacing = QFileInfo::exists(path) && !t.Refused();
        if (replacing)
            run.dialogs.buttons.append(MessageResultYes);
        const int shown = int(run.dialogs.shown.size());
        RunExport(run, 0, 3, "Soup", path);
        EXPECT_EQ(run.dialogs.shown.size(), shown + (replacing ? 2 : 1)) << t.kind;
        EXPECT_EQ(TestSupport::FileTypeAt(path), kind) << t.kind;
        EXPECT_EQ(TestSupport::PartFilesIn(dir), QStringList()) << t.kind;
        if (t.Refused()) {
            EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error") << t.kind;
            EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
                      "The export file could not be created: " + path + ". " + t.Refusal() + ".");
            EXPECT_EQ(ExportTextFile(path, "SELECT * FROM recipes"), -1) << t.kind;
            EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
                      "The export file could not be created: " + path + ". " + t.Refusal() + ".");
            const QString xml = dir.File("target.sbxml");
            if (TestSupport::MakeFileTarget(dir, t, "target.sbxml")) {
                // Refused before its rows are read, whether there are any.
                EXPECT_EQ(ExportSkilletBinderFile(xml, "SELECT * FROM recipes WHERE Title = 'none'"), -1);
                EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
                          "The file could not be written: " + xml + ". " + t.Refusal() + ".");
                EXPECT_EQ(TestSupport::FileTypeAt(xml), kind) << t.kind;
            }
        } else {
            EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Finished Exporting 1 records.") << t.kind;
            EXPECT_TRUE(Text(dir.File(t.written)).contains("Title:            Soup")) << t.kind;
        }
    }
    CloseMyWindow(ExportWindow);
}

} // namespace
