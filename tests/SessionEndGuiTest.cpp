// The end of the session (SIGTERM, SIGHUP, the session manager) in the
// middle of things: boxes close as cancelled and no new one is shown, long
// work stops, and the program still ends as Exit does, options saved.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Database/OutsideConnection.h"
#include "Modules/Export/Export.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

using TestSupport::OutsideConnection;
using TestSupport::ProgramRun;

namespace {

constexpr int VacuumCommand = 319; // Alt+V
constexpr int MealMasterPattern = 3;

QByteArray Recipes(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Soup " + QByteArray::number(i) +
                 "\r\n Categories: Soups\r\n      Yield: 2 servings\r\n\r\n      1 c  water\r\n\r\n  Heat.\r\nMMMMM\r\n";
    return bytes;
}

// The main loop's next event once the queue has been drained, as the long
// work's progress windows drain it.
int NextEventAfterADrain()
{
    while (PollEvent()) {
    }
    return WaitForEvent();
}

TEST(SessionEnd, NoBoxIsShownAndTheProgramEndsWithItsOptionsSaved)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    SetDialogProvider(&run.dialogs);
    run.Pump();
    SetGadgetText(QuickSearchText, "soup at the end");
    MessageSave = 1; // the box that says the settings were saved
    SetSessionEndHandler([] { PostEvent(CloseWindowEvent, MainWindow); });
    EndSession();
    // Long work drains the queue, the close the session's end posted with it.
    while (PollEvent()) {
    }

    // A question asked now is answered No without a box: nothing vacuumed.
    const int shownBefore = int(run.dialogs.shown.size());
    PostEvent(MenuEvent, MainWindow, 0, VacuumCommand);
    ASSERT_EQ(PollEvent(), MenuEvent);
    Dispatch(MenuEvent);
    EXPECT_EQ(run.dialogs.shown.size(), shownBefore);

    // Back in the main loop, the program is closed all the same.
    ASSERT_EQ(NextEventAfterADrain(), CloseWindowEvent);
    EXPECT_EQ(GetEventWindow(), MainWindow);
    Dispatch(CloseWindowEvent);
    EXPECT_EQ(ProgramQuit, 1);
    run.ShutDownNow();
    EXPECT_EQ(run.dialogs.shown.size(), shownBefore);
    OutsideConnection own(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
    EXPECT_EQ(own.Value("SELECT LastFindText FROM Settings"), "soup at the end");
    SetSessionEndHandler(nullptr);
}

TEST(SessionEnd, AnOpenBoxClosesAsCancelled)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    QMessageBox box(QMessageBox::Question, "Vacuum", "Remove the deleted recipes?",
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    QTimer::singleShot(0, [] { EndSession(); });
    box.exec();
    EXPECT_NE(box.clickedButton(), box.button(QMessageBox::Yes));
    EXPECT_FALSE(box.isVisible());
}

// Calls what once, as soon as the import has stored its first recipe and
// still holds it in the file's open transaction.
class AtFirstStoredRecipe
{
public:
    explicit AtFirstStoredRecipe(std::function<void()> what)
    {
        SetImportStoredHook([what = std::move(what), done = false](const QString &, int) mutable {
            if (!std::exchange(done, true))
                what();
        });
    }
    ~AtFirstStoredRecipe() { SetImportStoredHook({}); }
};

QString OwnFile(ProgramRun &run)
{
    return run.folder.File("Database/Skillet_Binder_v1.40b.sqlite");
}

// The session ends while the import holds recipes of the file stored in its
// transaction: the file stops there and all of it is undone.
TEST(SessionEnd, AnImportStopsAndItsFileIsUndone)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("soups.mmf"), Recipes(300));
    QString storedWhenItEnded;
    const AtFirstStoredRecipe hook([&] {
        storedWhenItEnded = CountRecords("SELECT COUNT(*) FROM Recipes");
        EndSession();
    });
    const ImportFileResult result = ImportRecipeFile(run.folder.File("soups.mmf"), MealMasterPattern);
    EXPECT_EQ(storedWhenItEnded, "1");
    EXPECT_EQ(result.stored, 0);
    EXPECT_FALSE(ImportFileReadCleanly(result)); // never deleted after import
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "0");
    EXPECT_FALSE(IsDatabaseInTransaction(RecipeDatabase));
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile))
                    .contains("soups.mmf: the session ended during its import"));
}

// The display connection breaks while an import holds stored recipes (Qt
// then ends the process from inside the import): the file's transaction is
// undone first, then the options are written, and they stay written.
TEST(SessionEnd, ALostDisplayUndoesTheImportThenKeepsTheOptions)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("soups.mmf"), Recipes(300));
    SetGadgetText(QuickSearchText, "kept at the end");
    QString recipesAfter, optionAfter;
    const AtFirstStoredRecipe hook([&] {
        EndWithoutShutDown();
        OutsideConnection other(OwnFile(run));
        recipesAfter = other.Value("SELECT COUNT(*) FROM Recipes");
        optionAfter = other.Value("SELECT LastFindText FROM Settings");
    });
    const ImportFileResult result = ImportRecipeFile(run.folder.File("soups.mmf"), MealMasterPattern);
    EXPECT_EQ(recipesAfter, "0");
    EXPECT_EQ(optionAfter, "kept at the end");
    EXPECT_EQ(result.stored, 0);
    EXPECT_FALSE(IsDatabaseInTransaction(RecipeDatabase));
    OutsideConnection other(OwnFile(run));
    EXPECT_EQ(other.Value("SELECT COUNT(*) FROM Recipes"), "0");
}

// A statement waiting for another program's lock when the session ends
// (here SIGTERM) gives up at once rather than wait out its time.
TEST(SessionEnd, AStatementWaitingForALockStopsWaiting)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    SetSessionEndHandler([] { PostEvent(CloseWindowEvent, MainWindow); });
    OutsideConnection holder(OwnFile(run));
    ASSERT_TRUE(holder.Run("BEGIN EXCLUSIVE"));
    int pollsAfterTheEnd = 0;
    bool signalled = false;
    DatabaseWaitHandler programs = SetDatabaseWaitHandler([&](int waited) {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        if (SessionEnding())
            ++pollsAfterTheEnd;
        if (!signalled) {
            signalled = true;
            std::raise(SIGTERM);
        }
        programs(waited); // keeps the windows painting: the signal arrives there
    });
    const int stored = RunDatabaseUpdate(RecipeDatabase, "UPDATE Settings SET LastFindText = 'late'");
    SetDatabaseWaitHandler(programs);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(GetDatabaseError(), "database is locked");
    EXPECT_EQ(SessionEnding(), 1);
    EXPECT_EQ(pollsAfterTheEnd, 0);
    // Nor does a statement after it wait.
    EXPECT_EQ(RunDatabaseUpdate(RecipeDatabase, "UPDATE Settings SET LastFindText = 'later'"), 0);
    EXPECT_EQ(pollsAfterTheEnd, 0);
    ASSERT_TRUE(holder.Run("ROLLBACK"));
    SetSessionEndHandler(nullptr);
}

// An export stops at its next row and leaves the user's old file as it was:
// a file cut off by the session's end would look like a whole export.
TEST(SessionEnd, AnExportStopsAndKeepsTheOldFile)
{
    struct Case {
        const char *name;
        int (*writer)(const QString &, const QString &);
    };
    const Case cases[] = {{"recipes.txt", ExportTextFile}, {"recipes.sbxml", ExportSkilletBinderFile}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        run.Pump();
        ASSERT_EQ(RunDatabaseUpdate(RecipeDatabase,
                                    "INSERT INTO Recipes (Version, Owner, Title, Categories, Serves, Source, "
                                    "Ingredients, Instructions, PictureName, LastUpdate, Favourite, Deleted) "
                                    "VALUES ('v', '', 'Soup', '', '', '', '', 'Heat.', '', '2026-01-01', '0', '0')"),
                  1);
        const QString file = run.folder.File(c.name);
        TestSupport::WriteBytes(file, "the old export");
        EndSession();
        EXPECT_EQ(c.writer(file, "SELECT * FROM Recipes"), -1);
        EXPECT_EQ(TestSupport::ReadBytes(file), "the old export");
        EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).contains("the session ended"));
    }
}

} // namespace
