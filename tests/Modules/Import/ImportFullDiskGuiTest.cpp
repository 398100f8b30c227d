// A database that cannot grow (a full disk, made here with max_page_count)
// and a program without a database connection: an import stores all of a
// file or none of it, and says what it stored.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Database/OutsideConnection.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"

#include <QFile>

#include <gtest/gtest.h>

using TestSupport::OutsideConnection;
using TestSupport::ProgramRun;

namespace {

constexpr int MealMasterPattern = 3;
constexpr int ImportCommand = 321; // Alt+I

QByteArray Recipes(const QByteArray &prefix, int count)
{
    QByteArray bytes;
    const QByteArray directions = QByteArray("  Stir well and simmer until done. ").repeated(30);
    for (int i = 0; i < count; ++i)
        bytes += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: " + prefix + " "
                 + QByteArray::number(i) + "\r\n Categories: Soups\r\n      Yield: 2 servings\r\n\r\n"
                 + "      1 c  water\r\n\r\n" + directions + "\r\nMMMMM\r\n";
    return bytes;
}

int Count(const QString &where = "1")
{
    return CountRecords("SELECT COUNT(*) FROM Recipes WHERE " + where).toInt();
}

TEST(ImportFullDisk, FileIsStoredWholeOrNotAtAllAndTheReportSaysWhich)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("small.mmf"), Recipes("Small", 3));
    TestSupport::WriteBytes(run.folder.File("big.mmf"), Recipes("Big", 400));
    TestSupport::WriteBytes(run.folder.File("after.mmf"), Recipes("After", 2));
    ASSERT_EQ(ImportRecipeFile(run.folder.File("small.mmf"), MealMasterPattern).stored, 3);

    // Room for a few recipes more, not for 400 of them.
    const int pages = CountRecords("PRAGMA page_count").toInt();
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "PRAGMA max_page_count = " + QString::number(pages + 12)));

    const ImportFileResult big = ImportRecipeFile(run.folder.File("big.mmf"), MealMasterPattern);
    EXPECT_EQ(big.stored, 0);
    EXPECT_EQ(big.failed, 400);
    EXPECT_EQ(Count("Title LIKE 'Big %'"), 0);
    EXPECT_EQ(Count(), 3);
    EXPECT_FALSE(IsDatabaseInTransaction(RecipeDatabase));
    EXPECT_EQ(ImportCounter, 3);
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).contains("big.mmf"));

    // The next file still goes in, whole; then the command's own report.
    const ImportFileResult after = ImportRecipeFile(run.folder.File("after.mmf"), MealMasterPattern);
    EXPECT_EQ(after.stored, 2);
    EXPECT_EQ(Count("Title LIKE 'After %'"), 2);

    run.dialogs.files.append({{run.folder.File("big.mmf")}, MealMasterPattern});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    // A file the database undid is a failure of the command, not a warning.
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 5 Recipes. Stored 0, duplicates skipped 0, failed 400, damaged or untitled skipped 0."
              " big.mmf: undone, the database refused a recipe (database or disk is full). 2 entries were written to"
              " the error log.");
    EXPECT_EQ(CountRecords("PRAGMA integrity_check"), "ok");

    // With room again, the same file goes in whole.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "PRAGMA max_page_count = 1000000"));
    EXPECT_EQ(ImportRecipeFile(run.folder.File("big.mmf"), MealMasterPattern).stored, 400);
    EXPECT_EQ(Count("Title LIKE 'Big %'"), 400);
}

TEST(ImportFullDisk, WithoutAConnectionImportIsRefusedAtOnce)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("a.mmf"), Recipes("A", 50));
    const ObjectNumber database = RecipeDatabase;
    RecipeDatabase = 0;
    run.dialogs.files.append({{run.folder.File("a.mmf")}, MealMasterPattern});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_TRUE(run.dialogs.shown.isEmpty()); // not even asked for files
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "There is no database connection: nothing can be imported.");
    auto logged = [] {
        return QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).count("no database connection", Qt::CaseInsensitive);
    };
    EXPECT_EQ(logged(), 1);
    // The file routine refuses too, with one word, not one per recipe.
    const ImportFileResult r = ImportRecipeFile(run.folder.File("a.mmf"), MealMasterPattern);
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(logged(), 2);
    RecipeDatabase = database;
}

// Another program holds the file locked: the first recipe waits for it
// once and the file ends there, undone, rather than each of its recipes
// waiting or failing in turn; the command ends on its Error, the count as
// it was. Released, the same file goes in whole.
TEST(ImportFullDisk, ALockHeldByAnotherProgramUndoesTheFileAfterOneWait)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("held.mmf"), Recipes("Held", 200));
    run.dialogs.files.append({{run.folder.File("held.mmf")}, MealMasterPattern});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    run.Pump();
    ASSERT_EQ(Count(), 200);
    TestSupport::WriteBytes(run.folder.File("more.mmf"), Recipes("More", 300));
    ASSERT_EQ(GetGadgetText(InfoBarCountLabel), "200 Recipes");

    OutsideConnection holder(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
    ASSERT_TRUE(holder.Run("BEGIN EXCLUSIVE"));
    const qint64 logBefore = QFile(ErrorLogFile).size();
    {
        TestSupport::CountedLockWaits waits;
        run.dialogs.files.append({{run.folder.File("more.mmf")}, MealMasterPattern});
        run.Send(MenuEvent, MainWindow, 0, ImportCommand);
        run.Pump();
        EXPECT_EQ(waits.Count(), 1);
    }
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).startsWith("Finished importing"))
        << GetGadgetText(InfoBarMessageLabel).toStdString();
    EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).contains("Stored 0, duplicates skipped 0, failed 300"));
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "200 Recipes");
    EXPECT_FALSE(IsDatabaseInTransaction(RecipeDatabase));
    // One failure said, not one for each recipe of the file.
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).mid(int(logBefore));
    EXPECT_EQ(log.count("ImportRecipeFileSave()"), 1) << log.toStdString();
    EXPECT_TRUE(log.contains("more.mmf: the database refused a recipe (database is locked) and the whole file was "
                             "undone; none of its recipes were stored."));

    ASSERT_TRUE(holder.Run("ROLLBACK"));
    EXPECT_EQ(holder.Value("SELECT COUNT(*) FROM Recipes"), "200");
    EXPECT_EQ(ImportRecipeFile(run.folder.File("more.mmf"), MealMasterPattern).stored, 300);
}

// Another program reading the file keeps the commit out: every recipe of
// the file went in, the COMMIT fails after its one wait, and the file is
// undone as a failure inside it would be, with the same error log line.
TEST(ImportFullDisk, ACommitKeptOutByAnotherProgramUndoesTheFileAndLogsIt)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("late.mmf"), Recipes("Late", 3));
    OutsideConnection reader(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
    ASSERT_TRUE(reader.Run("BEGIN"));
    ASSERT_EQ(reader.Value("SELECT COUNT(*) FROM Recipes"), "0"); // holds its read lock from here
    const qint64 logBefore = QFile(ErrorLogFile).size();
    ImportFileResult r;
    {
        TestSupport::CountedLockWaits waits;
        r = ImportRecipeFile(run.folder.File("late.mmf"), MealMasterPattern);
        EXPECT_EQ(waits.Count(), 1);
    }
    EXPECT_TRUE(r.undone);
    EXPECT_EQ(r.stored, 0);
    EXPECT_EQ(r.failed, 3);
    EXPECT_FALSE(IsDatabaseInTransaction(RecipeDatabase));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).mid(int(logBefore));
    EXPECT_TRUE(log.contains("late.mmf: the database could not keep the file (database is locked) and the whole "
                             "file was undone; none of its recipes were stored."))
        << log.toStdString();
    // The final report names the file and why, as for a recipe refused.
    EXPECT_EQ(r.notices.value(0), "late.mmf: undone, the database could not keep it (database is locked).");
    ASSERT_TRUE(reader.Run("COMMIT"));
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(reader.Value("SELECT COUNT(*) FROM Recipes"), "0");
}

} // namespace
