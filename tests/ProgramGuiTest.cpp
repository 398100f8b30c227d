// The program as a whole: start-up, the dispatch of every command, shutdown.
#include "ProgramSupport.h"

#include "Modules/Database/OutsideConnection.h"

#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Menus.h"
#include "Toolkit/Windows.h"
#include "Modules/Custom/Custom.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

using TestSupport::ProgramRun;
using TestSupport::SettingsValue;

namespace {

// 2013-02-24 16:05:09, a Sunday, as a date value.
constexpr qint64 FixedNow = 1361721909;

class Program : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests([] { return FixedNow; }); }
    void TearDown() override { SetClockForTests(nullptr); }
};

TEST_F(Program, StartsWithItsWindowFoldersAndDatabase)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    for (const char *folder : {"Database", "Pictures", "Temporary", "Backup"})
        EXPECT_TRUE(QFileInfo(run.folder.File(folder)).isDir()) << folder;
    EXPECT_TRUE(QFileInfo(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite")).isFile());
    EXPECT_TRUE(run.dialogs.shown.isEmpty());

    ASSERT_TRUE(WindowExists(MainWindow));
    EXPECT_EQ(GetWindowTitle(MainWindow), "Skillet Binder v1.40b,  Sunday 24 February 2013");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Welcome to Skillet Binder v1.40b, Have a nice day.");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "0 Recipes");
    EXPECT_EQ(CountGadgetItems(RecipeList), 0);
    EXPECT_EQ(CountGadgetItems(QuickSearchType), 9);
    EXPECT_EQ(GetGadgetText(QuickSearchType), "Sounds like");
    EXPECT_EQ(TodayDate, "24/02/2013");

    // Both menus carry the Setup toggles' check marks from the options.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(GetMenuItemChecked(MainMenu, 24 + i), 0);
        EXPECT_EQ(GetMenuItemChecked(RecipeListPopupMenu, 377 + i), 0);
    }
}

TEST_F(Program, SavedQuickSearchAndTogglesComeBack)
{
    ProgramRun run([](TestSupport::ScratchFolder &) {});
    ASSERT_EQ(run.started, 1);
    SetGadgetState(QuickSearchType, 7);
    SetGadgetText(QuickSearchText, "cook's");
    MessageSave = 1;
    ToolTips = 1;
    run.ShutDownNow();
    // MessageSave is on: the save at exit says so.
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown.first().title, "Program settings.");
    EXPECT_EQ(run.dialogs.shown.first().text, "Program settings were saved successfully.");
    EndProgram();
    ResetGlobals();

    // A second run in the same folder.
    run.started = StartUp();
    ASSERT_EQ(run.started, 1);
    EXPECT_EQ(GetGadgetState(QuickSearchType), 7);
    EXPECT_EQ(GetGadgetText(QuickSearchText), "cook's");
    int start = -1, end = -1;
    GetEditSelection(QuickSearchText, &start, &end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 6);
    EXPECT_EQ(GetMenuItemChecked(MainMenu, 25), 1);
    EXPECT_EQ(GetMenuItemChecked(RecipeListPopupMenu, 378), 1);
    EXPECT_EQ(GetMenuItemChecked(MainMenu, 28), 1);
    EXPECT_EQ(GetMenuItemChecked(MainMenu, 24), 0);
}

TEST_F(Program, ExitKeepsTheQuickSearchInTheSettings)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    SetGadgetState(QuickSearchType, 2);
    SetGadgetText(QuickSearchText, "it's");
    run.Send(MenuEvent, MainWindow, 0, 322); // Alt+X
    ASSERT_EQ(ProgramQuit, 1);
    run.ShutDownNow();
    EXPECT_FALSE(WindowExists(MainWindow));
    EXPECT_EQ(SettingsValue("LastFindType"), "2");
    EXPECT_EQ(SettingsValue("LastFindText"), "it's");
    // MessageSave is 0: a successful save shows nothing.
    EXPECT_TRUE(run.dialogs.shown.isEmpty());
}

// Every way to a command reaches the same handler: the menu bar item, the
// shortcut, the pop-up item and, where there is one, the button. Each route
// must leave the same trace: the report, the quit flag, the window opened.
struct CommandTrace {
    int quit = 0;
    QString level;
    QString message;
    QList<int> windows;
    QStringList dialogs;
    bool operator==(const CommandTrace &) const = default;
};

CommandTrace RunRoute(ProgramRun &run, const std::function<void()> &route)
{
    ProgramQuit = 0;
    SetGadgetText(InfoBarLevelLabel, QString());
    SetGadgetText(InfoBarMessageLabel, QString());
    // The Setup toggles and the display mode start from the same state on
    // every route, so each route gives the same report.
    for (qint64 *option : {&FormFade, &MessageSave, &ScreenSnap, &ShowClock, &ToolTips, &LastDisplayMode})
        *option = 0;
    const qsizetype dialogsBefore = run.dialogs.shown.size();
    route();
    CommandTrace trace{ProgramQuit, GetGadgetText(InfoBarLevelLabel), GetGadgetText(InfoBarMessageLabel), {}, {}};
    for (qsizetype i = dialogsBefore; i < run.dialogs.shown.size(); ++i)
        trace.dialogs << run.dialogs.shown[i].title;
    for (int window = 2; window <= 13; ++window) {
        if (WindowExists(window)) {
            trace.windows << window;
            CloseMyWindow(window);
        }
    }
    run.Pump();
    ProgramQuit = 0;
    return trace;
}

TEST_F(Program, EveryRouteOfACommandRunsTheSameHandler)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions, "
                                                  "Favourite, Deleted) VALUES('Soup', '', '', '', '0', '0')"));
    run.Pump(); // the start-up load lists the recipe and selects it
    const QMap<int, int> buttons = {{5, ExportButton}, {6, ImportButton},  {7, ExitButton},  {8, AddButton},
                                    {9, CopyButton},   {10, DeleteButton}, {11, EditButton}, {13, FindButton},
                                    {14, PrintButton}, {26, HelpButton}};
    for (int i = 0; i < MainCommandCount; ++i) {
        const MainCommand &c = MainCommands[i];
        // Delete is sent twice, delete and recover, so every route starts
        // from the same recipe and ends with it shown again.
        const int times = i == 10 ? 2 : 1;
        const auto send = [&](int event, int window, int gadget, int menuItem, int type) {
            for (int n = 0; n < times; ++n)
                run.Send(event, window, gadget, menuItem, type);
        };
        const CommandTrace byMenu = RunRoute(run, [&] { send(MenuEvent, MainWindow, 0, c.menuItem, 0); });
        EXPECT_FALSE(byMenu.message.isEmpty() && byMenu.quit == 0 && byMenu.windows.isEmpty() &&
                     byMenu.dialogs.isEmpty())
            << c.menuText << " did nothing visible";
        EXPECT_EQ(RunRoute(run, [&] { send(MenuEvent, MainWindow, 0, c.shortcut, 0); }), byMenu) << c.menuText;
        EXPECT_EQ(RunRoute(run, [&] { send(MenuEvent, MainWindow, 0, c.popupItem, 0); }), byMenu) << c.menuText;
        if (buttons.contains(i))
            EXPECT_EQ(RunRoute(run, [&] { send(GadgetEvent, MainWindow, buttons.value(i), 0, EventTypeLeftClick); }),
                      byMenu)
                << c.menuText;
        if (i == 7)
            EXPECT_EQ(byMenu.quit, 1);
    }
    RunRoute(run, [&] { run.Send(CloseWindowEvent, MainWindow); });
    ProgramQuit = 0;
    run.Send(CloseWindowEvent, MainWindow);
    EXPECT_EQ(ProgramQuit, 1);
}

TEST_F(Program, MenusShortcutsAndPopupAreBuiltFromTheTables)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    auto *bar = qobject_cast<QMenuBar *>(GetMenuHandle(MainMenu));
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction *a : bar->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"Files", "Data", "Tools", "Setup", "Help"}));

    auto *popup = qobject_cast<QMenu *>(GetMenuHandle(RecipeListPopupMenu));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->actions().size(), 5);
    EXPECT_EQ(PopupMenuTexts.size(), 27);
    EXPECT_EQ(PopupMenuTexts.at(0), "Backup the recipes.\tAlt  + B");
    EXPECT_EQ(PopupMenuTexts.at(8), "Add a new recipe.\tCtrl + A");
    EXPECT_EQ(PopupMenuTexts.at(19), "Fade forms in and out.\tF2");
    EXPECT_EQ(MenuKeyText(MainCommands[0].keyCode), "Alt + B");
}

// Ctrl+A typed into the focused quick-search field is the Add command, not
// "select all".
TEST_F(Program, ShortcutWinsOverTheFocusedSearchField)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    auto *field = qobject_cast<QLineEdit *>(GetGadgetHandle(QuickSearchText));
    ASSERT_NE(field, nullptr);
    field->setText("soup");
    field->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "a");
    QApplication::sendEvent(field, &press);
    EXPECT_FALSE(field->hasSelectedText());
    run.Pump();
    // The recipe form is open: the Add command ran.
    EXPECT_TRUE(WindowExists(RecipeFormWindow));
    CloseMyWindow(RecipeFormWindow);
}

TEST_F(Program, DatabaseThatCannotBeOpenedStillGivesTheWholeWindow)
{
    const QString name = "Database/Skillet_Binder_v1.40b.sqlite";
    const QByteArray garbage(4096, 'x');
    // The box keeps its words; the bar names the file, and why where the
    // box does not say it, the reason that opening another file would give.
    const struct {
        const char *kind;
        std::function<void(TestSupport::ScratchFolder &)> prepare;
        const char *boxTitle;
        const char *box;
        QString why; // before the file's path on the bar; "" when the box says it
    } cases[] = {
        {"not a database",
         [&](TestSupport::ScratchFolder &folder) { TestSupport::WriteBytes(folder.File(name), garbage); },
         "Vacuum setup error", "Could not setup auto database vacuum: file is not a database", ""},
        {"a pipe", [&](TestSupport::ScratchFolder &folder) { ASSERT_EQ(mkfifo(QFile::encodeName(folder.File(name)).constData(), 0600), 0); },
         "Database file open error", "Could not open or create raw database file.", "It is a pipe, not a file"},
        {"a folder", [&](TestSupport::ScratchFolder &folder) { ASSERT_TRUE(QDir().mkpath(folder.File(name))); },
         "Database file open error", "Could not open or create raw database file.", "It is a folder, not a file"},
        {"a device", [&](TestSupport::ScratchFolder &folder) { ASSERT_TRUE(QFile::link("/dev/null", folder.File(name))); },
         "Database file open error", "Could not open or create raw database file.", "It is a device, not a file"},
        // No folder can be made below a file, whoever runs the test.
        {"cannot be made",
         [&](TestSupport::ScratchFolder &folder) {
             QDir(folder.File("Database")).removeRecursively();
             ASSERT_TRUE(TestSupport::WriteBytes(folder.File("Database"), "x"));
         },
         "Database file open error", "Could not open or create raw database file.",
         TestSupport::SystemErrorText(ENOTDIR)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ProgramRun run([&](TestSupport::ScratchFolder &folder) {
            QDir().mkpath(folder.File("Database"));
            c.prepare(folder);
        });
        ASSERT_EQ(run.started, 1);
        ASSERT_FALSE(run.dialogs.shown.isEmpty());
        EXPECT_EQ(run.dialogs.shown.first().title, c.boxTitle);
        EXPECT_EQ(run.dialogs.shown.first().text, c.box);
        EXPECT_TRUE(GadgetExists(InfoBarCountLabel));
        EXPECT_TRUE(GadgetExists(RecipeList));
        run.Pump();
        // A count not read claims no number; the start-up's failure is its
        // outcome on the bar, after the first load too.
        EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "");
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
        const QString failure = (c.why.isEmpty() ? QString(c.box) : QString(c.box) + " " + c.why) + ": " +
                                run.folder.File(name);
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
                  "The database could not be set up (" + failure + "); exit Skillet Binder and try again.");

        run.Send(MenuEvent, MainWindow, 0, 322);
        run.ShutDownNow();
        if (c.why.isEmpty())
            EXPECT_EQ(TestSupport::ReadBytes(run.folder.File(name)), garbage);
    }
}

// Another program holds the database locked through the start-up: the
// start-up is one command and waits for it once, its first list load and
// count included; it ends on its own Error with no number it did not read
// for a count, and the options it could not read are not written over.
TEST_F(Program, StartUpUnderAnotherProgramsLockWaitsOnceAndClaimsNoCount)
{
    QByteArray database;
    {
        ProgramRun first;
        ASSERT_EQ(first.started, 1);
        for (const char *title : {"Soup", "Stew", "Pie"})
            ASSERT_TRUE(RunDatabaseUpdateWithValues(
                RecipeDatabase, "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions) VALUES(?, '', '', '')",
                {title}));
        SetGadgetText(QuickSearchText, "soup");
        first.ShutDownNow();
        database = TestSupport::ReadBytes(first.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
    }
    ASSERT_FALSE(database.isEmpty());

    std::unique_ptr<TestSupport::OutsideConnection> holder;
    TestSupport::CountedLockWaits waits;
    ProgramRun run([&](TestSupport::ScratchFolder &folder) {
        QDir().mkpath(folder.File("Database"));
        TestSupport::WriteBytes(folder.File("Database/Skillet_Binder_v1.40b.sqlite"), database);
        holder = std::make_unique<TestSupport::OutsideConnection>(folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
        ASSERT_TRUE(holder->Run("BEGIN EXCLUSIVE"));
    });
    ASSERT_EQ(run.started, 1);
    run.Pump();
    EXPECT_EQ(waits.Count(), 1);
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown.first().title, "Vacuum setup error");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "The database could not be set up (Could not setup auto database vacuum: database is locked: " +
                  run.folder.File("Database/Skillet_Binder_v1.40b.sqlite") + "); exit Skillet Binder and try again.");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "");
    EXPECT_EQ(CountGadgetItems(RecipeList), 0);

    // The options were never read: leaving writes none of them.
    ASSERT_TRUE(holder->Run("ROLLBACK"));
    run.ShutDownNow();
    EXPECT_EQ(holder->Value("SELECT LastFindText FROM Settings"), "soup");
    EXPECT_EQ(holder->Value("SELECT COUNT(*) FROM Recipes"), "3");
}

} // namespace
