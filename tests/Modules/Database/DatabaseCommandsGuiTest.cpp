// The commands on the database as a whole: emptying, vacuuming, reopening
// the program's own file and opening another one, and what happens while
// another program holds the file locked.
#include "FileTargets.h"
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Database/OutsideConnection.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Windows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QFile>
#include <QThread>
#include <QTreeView>
#include <QWindow>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>

using TestSupport::OutsideConnection;
using TestSupport::ProgramRun;

namespace {

constexpr qint64 FixedNow = 1361721909; // Sunday 24 February 2013
constexpr int ClearCommand = 316;       // Alt+C
constexpr int OpenCommand = 317;        // Alt+O
constexpr int ReopenCommand = 318;      // Alt+R
constexpr int VacuumCommand = 319;      // Alt+V
constexpr int MessageSaveToggle = 335;  // F3
constexpr int DisplayModeCommand = 331; // Ctrl+S
constexpr int DeleteCommand = 325;      // Ctrl+D

const char *const RecipesTable =
    "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
    "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT, "
    "Record INTEGER PRIMARY KEY AUTOINCREMENT, UNIQUE(Title,Categories,Ingredients,Instructions) ON CONFLICT FAIL)";

QString MasterFile(ProgramRun &run)
{
    return run.folder.File("Database/Skillet_Binder_v1.40b.sqlite");
}

bool AddRecipe(ObjectNumber database, const QString &title, const QString &deleted = "0",
               const QString &ingredients = "")
{
    return RunDatabaseUpdateWithValues(database,
                                       "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions, "
                                       "Favourite, Deleted) VALUES(?, '', ?, '', '0', ?)",
                                       {title, ingredients, deleted});
}

QStringList ListTitles()
{
    QStringList titles;
    for (int row = 0; row < CountGadgetItems(RecipeList); ++row)
        titles << GetGadgetItemText(RecipeList, row, 0);
    return titles;
}

QString Level()
{
    return GetGadgetText(InfoBarLevelLabel);
}

QString Message()
{
    return GetGadgetText(InfoBarMessageLabel);
}

// Another database file holding recipes (or no Recipes table at all).
void MakeOtherDatabase(const QString &path, const QStringList &titles, bool withRecipes = true)
{
    OutsideConnection other(path, true);
    if (!withRecipes) {
        ASSERT_TRUE(other.Run("CREATE TABLE Notes(Text TEXT)"));
        return;
    }
    ASSERT_TRUE(other.Run(RecipesTable));
    for (const QString &title : titles)
        ASSERT_TRUE(other.Run("INSERT INTO Recipes(Title, Categories, Ingredients, Instructions, Favourite, Deleted) "
                              "VALUES('" + title + "', '', '', '', '0', '0')"));
}

// Runs one command without what follows it (the list's reload and the
// recipe it shows), so the command's own last report can be read.
void RunCommandOnly(int item)
{
    PostEvent(MenuEvent, MainWindow, 0, item);
    ASSERT_EQ(PollEvent(), MenuEvent);
    Dispatch(MenuEvent);
}

// Recipes in the database and in the list, as the loader shows them (their
// titles in order), with one row selected and shown.
struct Listed {
    const char *title;
    const char *deleted = "0";
};
void ListRecipesAndSelect(ProgramRun &run, std::initializer_list<Listed> recipes, int row)
{
    QStringList titles;
    for (const Listed &recipe : recipes) {
        ASSERT_TRUE(AddRecipe(RecipeDatabase, recipe.title, recipe.deleted));
        titles << recipe.title;
    }
    StartRecipeListLoad(); // the start-up load may have read before the rows came
    run.Pump();
    ASSERT_EQ(ListTitles(), titles);
    SetGadgetState(RecipeList, row);
    run.Pump();
}

// Yields until the flag is set by another thread or a wait handler; the
// bound is only a safety net.
void YieldUntil(const std::atomic<bool> &flag)
{
    QDeadlineTimer bound(30000);
    while (!flag && !bound.hasExpired())
        QThread::yieldCurrentThread();
}

class DatabaseCommands : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests([] { return FixedNow; }); }
    void TearDown() override
    {
        SetClockForTests(nullptr);
        SetDatabaseWaitTime(20000);
    }
};

TEST_F(DatabaseCommands, EmptyingConfirmedDropsEveryRecipeAndRestartsTheNumbering)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Soup"));
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Stew"));
    run.Pump();
    StartRecipeListLoad(); // a load still running when the command comes
    run.dialogs.buttons = {MessageResultYes};
    run.Send(MenuEvent, MainWindow, 0, ClearCommand);

    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].title, "Recipe database deletion");
    EXPECT_EQ(run.dialogs.shown[0].flags & 7, MessageBoxYesNoCancel);
    EXPECT_TRUE(ListTitles().isEmpty());
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "0 Recipes");
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "0");

    // The table is new: numbering from 1, and a title may be stored once.
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Soup", "0", "1 leek"));
    EXPECT_EQ(CountRecords("SELECT Record FROM Recipes"), "1");
    EXPECT_FALSE(AddRecipe(RecipeDatabase, "Soup", "0", "2 leeks"));
    EXPECT_EQ(GetDatabaseErrorCode(), SQLITE_CONSTRAINT_UNIQUE);
    // Settings and dictionary are untouched.
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Settings"), "1");
}

TEST_F(DatabaseCommands, EmptyingNotConfirmedChangesNothing)
{
    for (int answer : {MessageResultNo, MessageResultCancel}) {
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        ASSERT_TRUE(AddRecipe(RecipeDatabase, "Soup"));
        run.Pump();
        run.dialogs.buttons = {answer};
        run.Send(MenuEvent, MainWindow, 0, ClearCommand);
        EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "1") << answer;
        EXPECT_EQ(Level(), "Information") << answer;
        EXPECT_EQ(Message(), "Nothing to do, user abandoned emptying the recipe database.");
    }
}

TEST_F(DatabaseCommands, ReturnOnTheEmptyAndVacuumQuestionsAnswersNo)
{
    for (int command : {ClearCommand, VacuumCommand}) {
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        ASSERT_TRUE(AddRecipe(RecipeDatabase, "Soup"));
        ASSERT_TRUE(AddRecipe(RecipeDatabase, "Old stew", "1"));
        run.dialogs.buttons = {ScriptedDialogs::PressReturn};
        run.Send(MenuEvent, MainWindow, 0, command);
        ASSERT_EQ(run.dialogs.shown.size(), 1) << command;
        EXPECT_EQ(MessageBoxDefaultResult(run.dialogs.shown[0].flags), MessageResultNo) << command;
        EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "2") << command;
        EXPECT_EQ(Level(), "Information") << command;
    }
}

TEST_F(DatabaseCommands, EmptyingALockedDatabaseFailsAndKeepsTheRecipes)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Soup"));
    run.Pump();
    {
        OutsideConnection other(MasterFile(run));
        ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE"));
        SetDatabaseWaitTime(0); // give up at once instead of after 20 s
        run.dialogs.buttons = {MessageResultYes};
        run.Send(MenuEvent, MainWindow, 0, ClearCommand);
        EXPECT_EQ(Level(), "Warning");
        EXPECT_EQ(Message(), "Could not drop the old recipes table. database is locked");
        ASSERT_TRUE(other.Run("ROLLBACK"));
    }
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "1");
    // The transaction was rolled back: the connection works on.
    EXPECT_TRUE(AddRecipe(RecipeDatabase, "Stew"));
}

TEST_F(DatabaseCommands, ALockedDatabaseIsWaitedForWithAWordOnTheInformationBar)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Soup"));
    run.Pump();
    OutsideConnection other(MasterFile(run));
    ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE"));

    // The other program lets go once the program has said that it waits.
    QString shownWhileWaiting;
    int waits = 0;
    DatabaseWaitHandler programs = SetDatabaseWaitHandler([&](int waited) {
        DatabaseLockWait(waited);
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        if (waits++ == 0) {
            shownWhileWaiting = Level() + ": " + Message();
            other.Run("COMMIT");
        }
    });
    run.dialogs.buttons = {MessageResultYes};
    RunCommandOnly(VacuumCommand);
    SetDatabaseWaitHandler(programs);

    EXPECT_EQ(shownWhileWaiting,
              "Warning: The database file is locked by another program, waiting up to 20 seconds for it.");
    EXPECT_EQ(Message(), "Successfully vacuumed wasted space from the database.");
}

TEST_F(DatabaseCommands, AQueryBehindALoadThatWaitsForTheLockSaysWhyItWaits)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Soup"));
    run.Pump();
    OutsideConnection other(MasterFile(run));
    ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE"));

    // Whether the loader or the interface thread meets the lock first, the
    // interface thread waits with a word on the bar, never silently.
    QString shownWhileWaiting;
    DatabaseWaitHandler programs = SetDatabaseWaitHandler([&](int waited) {
        DatabaseLockWait(waited);
        if (QThread::currentThread() != QCoreApplication::instance()->thread() || !shownWhileWaiting.isEmpty())
            return;
        shownWhileWaiting = Message();
        other.Run("COMMIT");
    });
    StartRecipeListLoad();
    const QString count = CountRecords("SELECT COUNT(*) FROM Recipes");
    SetDatabaseWaitHandler(programs);

    EXPECT_EQ(shownWhileWaiting, "The database file is locked by another program, waiting up to 20 seconds for it.");
    EXPECT_EQ(count, "1");
    run.Pump();
    EXPECT_EQ(ListTitles(), QStringList({"Soup"}));
    EXPECT_EQ(DatabaseWaitGoingOn(), 0);
}

TEST_F(DatabaseCommands, ACommandAgainstAHeldLockWaitsOnceAndEndsOnItsOwnReportWithTheListIntact)
{
    // A new connection's settings and its first query both meet the lock,
    // and so does the reload a command asks for: the command and its reload
    // together still wait only once, the list and its count stay as they
    // were, and the bar ends on what the command itself reported.
    struct Case {
        const char *name;
        int command;
        bool otherFile; // the lock is on the file Open other chooses
        const char *level;
        const char *message; // what the bar ends on starts with it
    };
    const Case cases[] = {
        {"open other", OpenCommand, true, "Error", "Could not connect to: "},
        {"reopen", ReopenCommand, false, "Error", "Could not reopen "},
        {"vacuum", VacuumCommand, false, "Error",
         "Could not successfully remove deleted recipes from the database.database is locked"},
        {"empty", ClearCommand, false, "Warning", "Could not drop the old recipes table. database is locked"},
        // The display mode's setting refused, the mode stays as it was.
        {"display mode", DisplayModeCommand, false, "Error", "The database query failed. database is locked"},
        // A command whose only database work is the reload.
        {"quick search", QuickSearchShortcut, false, "Error", "The database query failed. database is locked"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        ListRecipesAndSelect(run, {{"Old stew", "1"}, {"Soup"}}, 1);
        const QString otherFile = run.folder.File("Database/other.sqlite");
        MakeOtherDatabase(otherFile, {"Other pie"});
        const ObjectNumber before = RecipeDatabase;

        OutsideConnection other(c.otherFile ? otherFile : MasterFile(run));
        ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE"));
        SetDatabaseWaitTime(50);
        std::atomic<int> waits{0}; // on any thread, the reload's included
        DatabaseWaitHandler programs = SetDatabaseWaitHandler([&](int waited) {
            if (waited == 0)
                ++waits;
        });
        run.dialogs.files = {{{otherFile}, 0}};
        run.dialogs.buttons = {MessageResultYes, MessageResultOk};
        run.Send(MenuEvent, MainWindow, 0, c.command);
        SetDatabaseWaitHandler(programs);

        EXPECT_EQ(waits.load(), 1);
        EXPECT_EQ(Level(), c.level);
        EXPECT_TRUE(Message().startsWith(c.message)) << Message().toStdString();
        EXPECT_TRUE(Message().contains("database is locked")) << Message().toStdString();
        EXPECT_EQ(RecipeDatabase, before);
        EXPECT_EQ(LastDisplayMode, 0);
        // Never an empty list and «0 Recipes» for a file that holds two.
        EXPECT_EQ(ListTitles(), QStringList({"Old stew", "Soup"}));
        EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "2 Recipes");
        EXPECT_EQ(GetGadgetState(RecipeList), 1);
        EXPECT_EQ(GetGadgetText(TitleField), "Soup");
        ASSERT_TRUE(other.Run("ROLLBACK"));
        run.Pump();
        EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "2");
    }
}

TEST_F(DatabaseCommands, ACommandBehindALoadThatWaitsForTheLockDoesNotWaitAgain)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Old stew", "1"));
    run.Pump();
    OutsideConnection other(MasterFile(run));
    ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE"));
    SetDatabaseWaitTime(50);

    // The load (a quick search) waits for the lock, and stays in its wait
    // until the command has begun to wait for the load.
    std::atomic<bool> loadWaiting{false};
    std::atomic<bool> release{false};
    std::atomic<int> waits{0};
    DatabaseWaitHandler programs = SetDatabaseWaitHandler([&](int waited) {
        if (waited == 0)
            ++waits;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            return;
        loadWaiting = true;
        YieldUntil(release);
    });
    StartRecipeListLoad();
    YieldUntil(loadWaiting);
    ASSERT_TRUE(loadWaiting);

    run.dialogs.buttons = {MessageResultYes};
    PostEvent(MenuEvent, MainWindow, 0, VacuumCommand);
    ASSERT_EQ(PollEvent(), MenuEvent);
    // Let go once the command waits for the load and keeps the windows painting.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { release = true; }, Qt::QueuedConnection);
    Dispatch(MenuEvent);
    SetDatabaseWaitHandler(programs);

    // One wait: the load's; the vacuum's DELETE has only what is left of it.
    EXPECT_EQ(waits.load(), 1);
    EXPECT_EQ(Level(), "Error");
    EXPECT_EQ(Message(), "Could not successfully remove deleted recipes from the database.database is locked");
    ASSERT_TRUE(other.Run("ROLLBACK"));
    run.Pump();
}

// Input as the user gives it, through Qt's queue: delivered the next time
// the program lets its windows take events.
void GiveKey(int key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *list = GetGadgetHandle(RecipeList);
    QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(list, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

void GiveClickOnRow(int row)
{
    auto *list = static_cast<QTreeView *>(GetGadgetHandle(RecipeList));
    QWidget *viewport = list->viewport();
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(viewport, new QMouseEvent(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                                                              type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                               : Qt::NoButton,
                                                              Qt::NoModifier));
}

// A click on the second recipe, Mark as favourite, Delete, Down and the main
// window's close box; done once all of it has been delivered.
void GiveInputDuringTheWait(std::function<void()> done)
{
    GiveClickOnRow(1);
    GiveKey(Qt::Key_M, Qt::ControlModifier);
    GiveKey(Qt::Key_D, Qt::ControlModifier);
    GiveKey(Qt::Key_Down);
    QCoreApplication *application = QCoreApplication::instance();
    QMetaObject::invokeMethod(application, [] { GetWindowHandle(MainWindow)->windowHandle()->close(); },
                              Qt::QueuedConnection);
    QMetaObject::invokeMethod(application, std::move(done), Qt::QueuedConnection);
}

QString RecipeFlags(OutsideConnection &other, const QString &title)
{
    return other.Value("SELECT Favourite || Deleted FROM Recipes WHERE Title = '" + title + "'");
}

// One press is one command and one wait: what the user gives while a
// command waits for another program's lock (its own statement, or a list
// load it must see end) is dropped, not run as commands of their own, each
// waiting again, once the wait is over. The lock is let go only once that
// input has been delivered.
TEST_F(DatabaseCommands, InputGivenWhileACommandWaitsForTheLockIsDroppedNotRunAfterwards)
{
    struct Case {
        const char *name;
        int command;
        bool behindALoad; // the command waits for a list load that waits
        const char *soupFlags; // Favourite and Deleted of the selected recipe after it
    };
    const Case cases[] = {
        {"delete", DeleteCommand, false, "01"},
        {"vacuum behind a load", VacuumCommand, true, "00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        ListRecipesAndSelect(run, {{"Soup"}, {"Stew"}}, 0);
        ASSERT_EQ(GetGadgetText(TitleField), "Soup");

        OutsideConnection other(MasterFile(run));
        ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE"));
        std::atomic<bool> loadWaiting{false};
        std::atomic<bool> released{false};
        bool given = false;
        const auto letGo = [&] {
            if (!released.exchange(true))
                other.Run("COMMIT");
        };
        DatabaseWaitHandler programs = SetDatabaseWaitHandler([&](int waited) {
            if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
                // A load stays in its wait until the lock is let go.
                loadWaiting = true;
                YieldUntil(released);
                return;
            }
            if (!given) {
                given = true;
                GiveInputDuringTheWait(letGo);
            }
            DatabaseLockWait(waited);
        });
        const int waitsBefore = DatabaseWaitsBegun();
        const QString barBefore = GetGadgetText(InfoBarMessageLabel);
        if (c.behindALoad) {
            StartRecipeListLoad();
            YieldUntil(loadWaiting);
            ASSERT_TRUE(loadWaiting);
        }
        run.dialogs.buttons = {MessageResultYes};
        PostEvent(MenuEvent, MainWindow, 0, c.command);
        ASSERT_EQ(PollEvent(), MenuEvent);
        // Delivered once the command waits for the load.
        if (c.behindALoad)
            GiveInputDuringTheWait(letGo);
        Dispatch(MenuEvent);
        EXPECT_TRUE(released);
        run.Pump(); // what the main loop would do next
        SetDatabaseWaitHandler(programs);

        EXPECT_EQ(DatabaseWaitsBegun() - waitsBefore, 1);
        EXPECT_EQ(ProgramQuit, 0);
        EXPECT_TRUE(WindowExists(MainWindow));
        EXPECT_EQ(RecipeFlags(other, "Soup"), c.soupFlags);
        EXPECT_EQ(RecipeFlags(other, "Stew"), "00");
        EXPECT_EQ(GetGadgetState(RecipeList), 0);
        EXPECT_EQ(GetGadgetText(TitleField), c.behindALoad ? "Soup" : "");
        // The wait is over and so is its word: a delete reports nothing of
        // its own, so the bar is as it was before.
        EXPECT_NE(GetGadgetText(InfoBarMessageLabel),
                  "The database file is locked by another program, waiting up to 20 seconds for it.");
        if (!c.behindALoad)
            EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), barBefore);

        // Once the program is back at its queue, the same input runs again.
        GiveClickOnRow(1);
        GiveKey(Qt::Key_M, Qt::ControlModifier);
        run.Pump();
        EXPECT_EQ(RecipeFlags(other, "Stew"), "10");
        EXPECT_EQ(GetGadgetState(RecipeList), 1);
    }
}

TEST_F(DatabaseCommands, VacuumRemovesTheDeletedRecipesAndAlwaysReloadsTheList)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Soup"));
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Old stew", "1"));
    StartRecipeListLoad(); // the start-up load may have read before the rows came
    run.Pump();
    EXPECT_EQ(ListTitles(), QStringList({"Old stew", "Soup"}));

    // Answered No: nothing removed, but the list shows what is there now.
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Tart"));
    run.dialogs.buttons = {MessageResultNo};
    run.Send(MenuEvent, MainWindow, 0, VacuumCommand);
    EXPECT_EQ(run.dialogs.shown.last().title, "Vacuum database");
    EXPECT_EQ(run.dialogs.shown.last().text, "Clear deleted records permanently?");
    EXPECT_EQ(ListTitles(), QStringList({"Old stew", "Soup", "Tart"}));
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "3");

    run.dialogs.buttons = {MessageResultYes};
    run.Send(MenuEvent, MainWindow, 0, VacuumCommand);
    EXPECT_EQ(ListTitles(), QStringList({"Soup", "Tart"}));
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes WHERE Deleted = '1'"), "0");
    // The list's own report comes last; the vacuum's went to the bar before.
    run.dialogs.buttons = {MessageResultYes};
    RunCommandOnly(VacuumCommand);
    EXPECT_EQ(Level(), "Information");
    EXPECT_EQ(Message(), "Successfully vacuumed wasted space from the database.");
    run.Pump();
}

TEST_F(DatabaseCommands, VacuumOfALockedDatabaseReportsTheFailure)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Old stew", "1"));
    run.Pump();
    OutsideConnection other(MasterFile(run));
    ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE"));
    SetDatabaseWaitTime(0);
    run.dialogs.buttons = {MessageResultYes};
    RunCommandOnly(VacuumCommand);
    EXPECT_EQ(Level(), "Error");
    EXPECT_EQ(Message(), "Could not successfully remove deleted recipes from the database.database is locked");
    ASSERT_TRUE(other.Run("ROLLBACK"));
    run.Pump();
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes WHERE Deleted = '1'"), "1");
}

TEST_F(DatabaseCommands, OpenOtherShowsItsRecipesWhileSettingsStayInTheProgramsOwnFile)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Master soup"));
    run.Pump();
    const ObjectNumber master = RecipeDatabase;
    const QString otherFile = run.folder.File("Database/other.sqlite");
    MakeOtherDatabase(otherFile, {"Other pie", "Other cake"});

    StartRecipeListLoad(); // still running when the command replaces the connection
    run.dialogs.files = {{{otherFile}, 0}};
    run.Send(MenuEvent, MainWindow, 0, OpenCommand);
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].title, "Open other recipe file");
    EXPECT_EQ(run.dialogs.shown[0].text, "Sqlite database (*.sqlite)|*.sqlite");
    EXPECT_NE(RecipeDatabase, master);
    EXPECT_EQ(MasterDatabase, master);
    EXPECT_EQ(ListTitles(), QStringList({"Other cake", "Other pie"}));
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "2 Recipes");

    // A toggle writes the program's own settings, not the other file's.
    RunCommandOnly(MessageSaveToggle);
    EXPECT_EQ(Message(), "The record save message will now be be shown.");
    {
        OutsideConnection own(MasterFile(run));
        EXPECT_EQ(own.Value("SELECT MessageSave FROM Settings"), "1");
        OutsideConnection other(otherFile);
        EXPECT_EQ(other.Value("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Settings'"), "0");
    }

    // Back to the program's own file, with the welcome.
    RunCommandOnly(ReopenCommand);
    EXPECT_EQ(Message(), "Welcome to Skillet Binder v1.40b, Have a nice day.");
    run.Pump();
    EXPECT_EQ(ListTitles(), QStringList({"Master soup"}));
    EXPECT_EQ(RecipeDatabase, MasterDatabase);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "1");
    // The replaced connections are closed.
    EXPECT_EQ(RunDatabaseQuery(master, "SELECT 1"), 0);
    run.ShutDownNow();
    OutsideConnection own(MasterFile(run));
    EXPECT_EQ(own.Value("SELECT MessageSave FROM Settings"), "1");
}

TEST_F(DatabaseCommands, OpenOtherThatFailsKeepsTheCurrentDatabaseAndSaysWhy)
{
    struct Case {
        const char *name;
        QByteArray content; // empty: a database without a Recipes table
        const char *why;
        const char *table = nullptr; // a database with this table instead
    };
    const Case cases[] = {
        {"notes.sqlite", "These are my notes, not a database.\n", "file is not a database"},
        {"empty.sqlite", QByteArray(), "it holds no Recipes table"},
        {"titles.sqlite", QByteArray(), "its Recipes table has Title where Version belongs",
         "CREATE TABLE Recipes(Title TEXT)"},
        {"swapped.sqlite", QByteArray(), "its Recipes table has Owner where Version belongs",
         "CREATE TABLE Recipes(Owner TEXT, Version TEXT, Title TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
         "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT, "
         "Record INTEGER PRIMARY KEY)"},
    };
    for (const Case &c : cases) {
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        ASSERT_TRUE(AddRecipe(RecipeDatabase, "Master soup"));
        run.Pump();
        const ObjectNumber before = RecipeDatabase;
        const QString path = run.folder.File(c.name);
        if (c.table) {
            OutsideConnection other(path, true);
            ASSERT_TRUE(other.Run(c.table));
            ASSERT_TRUE(other.Run("INSERT INTO Recipes(Title) VALUES('Stew')"));
        } else if (c.content.isEmpty())
            MakeOtherDatabase(path, {}, false);
        else
            ASSERT_TRUE(TestSupport::WriteBytes(path, c.content));
        run.dialogs.files = {{{path}, 0}};
        run.Send(MenuEvent, MainWindow, 0, OpenCommand);

        ASSERT_EQ(run.dialogs.shown.size(), 2) << c.name;
        EXPECT_EQ(run.dialogs.shown[1].title, "Database open error");
        EXPECT_EQ(run.dialogs.shown[1].text, "Could not connect to: " + path);
        EXPECT_EQ(Level(), "Error");
        EXPECT_EQ(Message(), "Could not connect to: " + path + " (" + c.why + "); the current database stays in use.");
        EXPECT_EQ(RecipeDatabase, before);
        EXPECT_EQ(CountRecords("SELECT Title FROM Recipes"), "Master soup");
    }

    // Cancelled: only the message box, and the database stays.
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    const ObjectNumber before = RecipeDatabase;
    run.Send(MenuEvent, MainWindow, 0, OpenCommand);
    ASSERT_EQ(run.dialogs.shown.size(), 2);
    EXPECT_EQ(run.dialogs.shown[1].title, "Database file open error");
    EXPECT_EQ(run.dialogs.shown[1].text, "Could not open: ");
    EXPECT_EQ(RecipeDatabase, before);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Settings"), "1");
}

// Only a plain file is opened as another database: a pipe would keep the
// database's first read waiting for good, and a device is none. Each is
// refused at once with its reason; the kind is asserted first, so a missing
// check fails rather than hangs.
TEST_F(DatabaseCommands, OpenOtherRefusesWhatIsNotAFile)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Master soup"));
    run.Pump();
    const ObjectNumber before = RecipeDatabase;
    TestSupport::ForEachReadTarget("other.sqlite", [&](const TestSupport::ReadTarget &t,
                                                       const TestSupport::ScratchFolder &dir, const QString &path) {
        run.dialogs.files = {{{path}, 0}};
        run.Send(MenuEvent, MainWindow, 0, OpenCommand);
        EXPECT_EQ(Level(), "Error");
        EXPECT_EQ(Message(), "Could not connect to: " + path + " (" + t.refusal +
                                 "); the current database stays in use.");
        EXPECT_EQ(RecipeDatabase, before);
        EXPECT_EQ(TestSupport::FileTypeAt(dir.File("other.sqlite-journal")), mode_t(0));
    });
    EXPECT_EQ(CountRecords("SELECT Title FROM Recipes"), "Master soup");
}

TEST_F(DatabaseCommands, ReopenOfADamagedOwnFileKeepsTheWorkingConnection)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe(RecipeDatabase, "Master soup"));
    run.Pump();
    const ObjectNumber before = RecipeDatabase;
    // Another program puts something else in the file's place; the open
    // connection still reads the file it opened.
    ASSERT_TRUE(QFile::remove(MasterFile(run)));
    ASSERT_TRUE(TestSupport::WriteBytes(MasterFile(run), "garbage, not a database"));
    run.Send(MenuEvent, MainWindow, 0, ReopenCommand);

    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].title, "Database open error");
    EXPECT_EQ(run.dialogs.shown[0].text,
              "There was a serious problem attempting to connect to Skillet Binder v1.40b system database. Could be "
              "corrupt or open by some other process. Exit Skillet Binder and try again.");
    EXPECT_EQ(Level(), "Error");
    EXPECT_TRUE(Message().contains("file is not a database"));
    EXPECT_EQ(RecipeDatabase, before);
    EXPECT_EQ(MasterDatabase, before);
    EXPECT_EQ(CountRecords("SELECT Title FROM Recipes"), "Master soup");
}

} // namespace
