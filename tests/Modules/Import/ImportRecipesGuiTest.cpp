// The Import command as the user runs it: file dialog, readers, store,
// progress window, list rows and the final report.
#include "ProgramSupport.h"
#include "WriterCheckAnswers.h"

#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Modules/Import/ImportProgress.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QFile>
#include <QMap>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

constexpr qint64 FixedNow = 1361721909; // 24 February 2013
constexpr int MealMasterPattern = 3;
constexpr int ImportCommand = 321;       // Alt+I

const QByteArray Lemon = "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n"
                         "      Title: Mom's Lemon Rice\r\n"
                         " Categories: Side dish, Rice\r\n"
                         "      Yield: 4 servings\r\n"
                         "\r\n"
                         "      1 c  long-grain rice\r\n"
                         "      2 c  water\r\n"
                         "\r\n"
                         "  Cook the rice; stir in the lemon -- gently.\r\n"
                         "MMMMM\r\n";

// Bytes as they stand in the file (not necessarily UTF-8).
QByteArray MealMaster(const QByteArray &title, const QByteArray &item)
{
    return "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: " + title
           + "\r\n Categories: Soups\r\n      Yield: 2 servings\r\n\r\n      1 c  " + item
           + "\r\n\r\n  Heat and serve.\r\nMMMMM\r\n";
}

class ImportCommandTest : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests([] { return FixedNow; }); }
    void TearDown() override { SetClockForTests(nullptr); }

    // Writes a file into the scratch folder and answers the next file
    // dialog with it (several files when given).
    static void Choose(ProgramRun &run, const QStringList &names, int pattern = MealMasterPattern)
    {
        QStringList paths;
        for (const QString &name : names)
            paths << run.folder.File(name);
        run.dialogs.files.append({paths, pattern});
    }

    static QString Row(const QString &column, const QString &where)
    {
        return CountRecords("SELECT " + column + " FROM Recipes WHERE " + where);
    }
};

TEST_F(ImportCommandTest, StoresEveryRecipeWithTheFixedFields)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("a.mmf"), Lemon + MealMaster("Onion Soup", "onions"));
    TestSupport::WriteBytes(run.folder.File("b.txt"), MealMaster("Pea Soup | Green ~ Fresh", "peas"));
    Choose(run, {"a.mmf", "b.txt"});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);

    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown.first().title, "Import file from");
    EXPECT_EQ(LastImportType, MealMasterPattern);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "3");
    EXPECT_EQ(Row("Owner", "Title = 'Mom''s Lemon Rice'"), "Tova Quillan");
    EXPECT_EQ(Row("Version", "Title = 'Mom''s Lemon Rice'"), "v1.40b");
    EXPECT_EQ(Row("Source", "Title = 'Mom''s Lemon Rice'"), "MealMaster");
    EXPECT_EQ(Row("LastUpdate", "Title = 'Mom''s Lemon Rice'"), "2013-02-24");
    EXPECT_EQ(Row("Favourite || Deleted", "Title = 'Mom''s Lemon Rice'"), "00");
    EXPECT_EQ(Row("Categories", "Title = 'Mom''s Lemon Rice'"), "Side dish,Rice");
    EXPECT_EQ(Row("Instructions", "Title = 'Mom''s Lemon Rice'"), "Cook the rice; stir in the lemon -- gently.\n");
    // Only an ingredient's parts may not hold the structure's separators: a
    // title keeps them as the file gives them.
    EXPECT_EQ(Row("COUNT(*)", "Title = 'Pea Soup | Green ~ Fresh'"), "1");

    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 3 Recipes. Stored 3, duplicates skipped 0, failed 0, damaged or untitled skipped 0.");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "3 Recipes");
    // The list is loaded again at the end, in title order.
    ASSERT_EQ(CountGadgetItems(RecipeList), 3);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), "Mom's Lemon Rice");
}

TEST_F(ImportCommandTest, SecondImportOfTheSameFileStoresNothingAndReportsNoError)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ShowImportCounter = 1;
    TestSupport::WriteBytes(run.folder.File("a.mmf"), Lemon);
    Choose(run, {"a.mmf"});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    ASSERT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "1");

    Choose(run, {"a.mmf"});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_FALSE(WindowExists(ImportProgressWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "1");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 1 Recipes. Stored 0, duplicates skipped 1, failed 0, damaged or untitled skipped 0.");
    EXPECT_FALSE(QFile::exists(ErrorLogFile));
}

TEST_F(ImportCommandTest, ProgressWindowShowsTheDuplicateNotice)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ShowImportCounter = 1;
    ImportRecipesReport();
    ASSERT_TRUE(WindowExists(ImportProgressWindow));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_EQ(GetWindowTitle(ImportProgressWindow), "Importing recipes, please wait...");

    TestSupport::WriteBytes(run.folder.File("a.mmf"), Lemon + Lemon);
    // The window was just served, so the stored recipe's line may wait for
    // its turn; the duplicate's notice must not take its record away.
    ImportProgressDrainEvents();
    const ImportFileResult r = ImportRecipeFile(run.folder.File("a.mmf"), MealMasterPattern);
    EXPECT_EQ(r.stored, 1);
    EXPECT_EQ(r.duplicates, 1);
    EXPECT_EQ(GetGadgetText(ImportReportTitle), "Duplicate [Mom's Lemon Rice]");
    EXPECT_EQ(GetGadgetText(ImportReportRecord), CountRecords("SELECT MAX(Record) FROM Recipes"));
    CloseMyWindow(ImportProgressWindow);
}

TEST_F(ImportCommandTest, RowsAreAppendedWithAlternatingColours)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("a.mmf"), MealMaster("C", "x") + MealMaster("A", "y") + MealMaster("B", "z"));
    RowColourToggle = 1;
    ImportRecipeFile(run.folder.File("a.mmf"), MealMasterPattern);
    ASSERT_EQ(CountGadgetItems(RecipeList), 3);
    // File order, not title order, until the list is loaded again.
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), "C");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 2, 0), "B");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 1, 3), Row("Record", "Title = 'A'"));
    EXPECT_EQ(RowColourToggle, 0);
}

TEST_F(ImportCommandTest, CancelAndDeleteAfterImport)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_EQ(LastImportType, -1);
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Nothing to do, user cancelled the import process.");

    DeleteAfterImport = 1;
    TestSupport::WriteBytes(run.folder.File("clean.mmf"), Lemon);
    TestSupport::WriteBytes(run.folder.File("again.mmf"), Lemon); // every recipe a duplicate
    TestSupport::WriteBytes(run.folder.File("damaged.mmf"), MealMaster("Kept", "x") + "MMMMM----- Recipe via Meal-Master\r\n      Title: Cut off\r\n");
    TestSupport::WriteBytes(run.folder.File("empty.mmf"), "");
    for (const QString &name : {"clean.mmf", "again.mmf", "damaged.mmf", "empty.mmf"})
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(run.folder.File(name)));
    // missing.mmf is chosen but gone by its turn.
    Choose(run, {"clean.mmf", "again.mmf", "damaged.mmf", "empty.mmf", "missing.mmf"});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_FALSE(QFile::exists(run.folder.File("clean.mmf")));
    EXPECT_FALSE(QFile::exists(run.folder.File("again.mmf")));
    // A file that lost a recipe, or gave none, stays for the user to look at.
    EXPECT_TRUE(QFile::exists(run.folder.File("damaged.mmf")));
    EXPECT_TRUE(QFile::exists(run.folder.File("empty.mmf")));
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "2");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    const QString gone = QString::fromLocal8Bit(std::strerror(ENOENT));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 2 Recipes. Stored 2, duplicates skipped 1, failed 0, damaged or untitled skipped 1."
              " empty.mmf: no recipes found. missing.mmf: not read. " + gone + ". 3 entries were written to the error log.");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_TRUE(log.contains("damaged.mmf: Line"));
    EXPECT_TRUE(log.contains("File wasn't opened: " + run.folder.File("missing.mmf") + ". " + gone + "."));
}

// Another program still writing to a file while it is imported: what it
// wrote after the reader reached the end was never read. A file changed in
// any way after it was opened (grown, written over under the same name,
// only its time set) is kept and named in the report and the error log; one
// moved away is said to be gone; the untouched file of the run goes.
TEST_F(ImportCommandTest, FileChangedWhileItWasReadIsNotDeleted)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    DeleteAfterImport = 1;
    const QByteArray late = MealMaster("Late Soup", "x");
    const QMap<QString, std::function<void(const QString &)>> changes = {
        {"appended.mmf",
         [&](const QString &path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::Append));
             ASSERT_EQ(f.write(late), late.size());
         }},
        // The same size, another file in its place.
        {"replaced.mmf",
         [](const QString &path) {
             ASSERT_TRUE(TestSupport::WriteBytes(path + ".new", MealMaster("replaced.mmS", "x")));
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + ".new", path));
         }},
        {"touched.mmf",
         [](const QString &path) {
             std::filesystem::last_write_time(path.toStdString(),
                                              std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
         }},
        {"moved.mmf", [](const QString &path) { ASSERT_TRUE(QFile::rename(path, path + ".away")); }},
    };
    QStringList names = changes.keys();
    names << "untouched.mmf";
    for (const QString &name : names) {
        ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File(name), MealMaster(name.toUtf8(), "x")));
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(run.folder.File(name)));
    }
    // At the file's first stored recipe its reader has reached the end.
    SetImportStoredHook([&](const QString &path, int stored) {
        if (stored == 1 && changes.contains(GetFileNamePart(path)))
            changes[GetFileNamePart(path)](path);
    });
    struct Unhook {
        ~Unhook() { SetImportStoredHook({}); }
    } unhook;
    Choose(run, names);
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);

    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "5");
    EXPECT_EQ(TestSupport::ReadBytes(run.folder.File("appended.mmf")), MealMaster("appended.mmf", "x") + late);
    EXPECT_EQ(TestSupport::ReadBytes(run.folder.File("replaced.mmf")), MealMaster("replaced.mmS", "x"));
    EXPECT_TRUE(QFile::exists(run.folder.File("touched.mmf")));
    EXPECT_EQ(TestSupport::ReadBytes(run.folder.File("moved.mmf.away")), MealMaster("moved.mmf", "x"));
    EXPECT_FALSE(QFile::exists(run.folder.File("untouched.mmf")));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 5 Recipes. Stored 5, duplicates skipped 0, failed 0, damaged or untitled skipped 0."
              " The file \"appended.mmf\" changed while it was read, so it was kept."
              " The file \"moved.mmf\" was moved or deleted while it was read."
              " The file \"replaced.mmf\" changed while it was read, so it was kept."
              " And 1 more, see the error log. 4 entries were written to the error log.");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    for (const QString &name : {"appended.mmf", "replaced.mmf", "touched.mmf"})
        EXPECT_TRUE(log.contains("The file \"" + name + "\" changed while it was read, so it was kept."))
            << name.toStdString() << "\n" << log.toStdString();
    EXPECT_TRUE(log.contains("The file \"moved.mmf\" was moved or deleted while it was read."));
    EXPECT_FALSE(log.contains("untouched"));
}

// Unchanged while it was read, a file may still be in the middle of being
// written by a program that pauses between its writes: one changed moments
// ago, or held open for writing, is kept and the report and the error log
// say why. One written and closed earlier goes.
TEST_F(ImportCommandTest, FileAnotherProgramMayStillBeWritingIsNotDeleted)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    DeleteAfterImport = 1;
    for (const QString &name : {"moments.mmf", "open.mmf", "earlier.mmf"})
        ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File(name), MealMaster(name.toUtf8(), "x")));
    for (const QString &name : {"open.mmf", "earlier.mmf"})
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(run.folder.File(name)));
    QFile writer(run.folder.File("open.mmf"));
    ASSERT_TRUE(writer.open(QIODevice::Append));
    Choose(run, {"moments.mmf", "open.mmf", "earlier.mmf"});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    writer.close();

    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "3");
    EXPECT_TRUE(QFile::exists(run.folder.File("moments.mmf")));
    EXPECT_TRUE(QFile::exists(run.folder.File("open.mmf")));
    EXPECT_FALSE(QFile::exists(run.folder.File("earlier.mmf")));
    const QString moments = "The file \"moments.mmf\" was changed moments ago and may still be written, so it was kept.";
    const QString open = "The file \"open.mmf\" is still open for writing in another program, so it was kept.";
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 3 Recipes. Stored 3, duplicates skipped 0, failed 0, damaged or untitled skipped 0. " +
                  moments + " " + open + " 2 entries were written to the error log.");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_TRUE(log.contains(moments)) << log.toStdString();
    EXPECT_TRUE(log.contains(open)) << log.toStdString();
}

// Where the system cannot tell whether anyone still writes a file, it is
// kept, and the report and the error log say why: another user's file whose
// writers are hidden, a check left without a descriptor, a date ahead of the
// clock. A share's refused lease is no writer: that file goes.
TEST_F(ImportCommandTest, FileWhoseWritersCannotBeToldIsNotDeleted)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    DeleteAfterImport = 1;
    const QStringList names = {"theirs.mmf", "nofd.mmf", "future.mmf", "share.mmf"};
    for (const QString &name : names) {
        ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File(name), MealMaster(name.toUtf8(), "x")));
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(run.folder.File(name)));
    }
    std::filesystem::last_write_time(run.folder.File("future.mmf").toStdString(),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::days(365 * 80));
    const TestSupport::WriterCheckAnswers answers(TestSupport::KeptFilesAnswers(run.folder.File("")));
    Choose(run, names);
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);

    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "4");
    for (const QString &name : {"theirs.mmf", "nofd.mmf", "future.mmf"})
        EXPECT_TRUE(QFile::exists(run.folder.File(name))) << name.toStdString();
    EXPECT_FALSE(QFile::exists(run.folder.File("share.mmf")));
    TestSupport::ExpectKeptFilesReported();
}

// A recipe without its end line is stored and named; a file that gives no
// recipe says so; a badly damaged file logs its first 100 warnings and the
// number of the rest.
TEST_F(ImportCommandTest, ReportsUnfinishedRecipesEmptyFilesAndCapsTheErrorLog)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    QByteArray untitled;
    for (int i = 0; i < 150; ++i)
        untitled += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title:\r\n";
    TestSupport::WriteBytes(run.folder.File("cut.mmf"), Lemon + MealMaster("Cut Short", "x").chopped(7));
    TestSupport::WriteBytes(run.folder.File("notes.mmf"), "Recipes to type in one day.\r\n");
    TestSupport::WriteBytes(run.folder.File("untitled.mmf"), untitled + MealMaster("Among Damage", "x"));

    ImportRecipeFile(run.folder.File("cut.mmf"), MealMasterPattern);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "cut.mmf: recipe \"Cut Short\" at line 11 had no end line, stored as read.");
    EXPECT_EQ(Row("Instructions", "Title = 'Cut Short'"), "Heat and serve.\n");

    // An empty Food Data Exchange file is an Error of its reader's own
    // words; an empty file of another format is one without recipes.
    TestSupport::WriteBytes(run.folder.File("empty.fdx"), "");
    TestSupport::WriteBytes(run.folder.File("empty.mx2"), "");
    const ImportFileResult emptyFdx = ImportRecipeFile(run.folder.File("empty.fdx"), FoodDataExchangePattern);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "File is empty, cannot allocate memory for it.");
    EXPECT_EQ(emptyFdx.notices, QStringList{"empty.fdx: File is empty, cannot allocate memory for it."});
    EXPECT_FALSE(emptyFdx.damaged);
    EXPECT_EQ(ImportRecipeFile(run.folder.File("empty.mx2"), MasterCook2Pattern).notices,
              QStringList{"empty.mx2: no recipes found."});
    // The final report names it, and is no plain success.
    Choose(run, {"empty.fdx"}, FoodDataExchangePattern);
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel)
                    .endsWith(" empty.fdx: File is empty, cannot allocate memory for it. 1 entry was written to the error log."))
        << GetGadgetText(InfoBarMessageLabel).toStdString();

    // "Cut Short" is in already: nothing says it was stored this time.
    Choose(run, {"cut.mmf", "notes.mmf", "untitled.mmf"});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 3 Recipes. Stored 1, duplicates skipped 2, failed 0, damaged or untitled skipped 150."
              " notes.mmf: no recipes found. 103 entries were written to the error log.");

    const QStringList log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).split(u'\n');
    EXPECT_EQ(log.filter("untitled.mmf: Line").size(), 100);
    EXPECT_EQ(log.filter("untitled.mmf: 50 more warnings left out.").size(), 1);
    EXPECT_EQ(log.filter("cut.mmf: Line 11: recipe \"Cut Short\" has no end line, stored as read.").size(), 1);
    EXPECT_EQ(log.filter("cut.mmf: Line 11: recipe \"Cut Short\" has no end line, skipped as a duplicate.").size(), 1);
    EXPECT_EQ(log.filter("notes.mmf: no recipes found.").size(), 1);
    EXPECT_EQ(log.filter("ImportFoodDataExchangeFile()").size(), 2);
    EXPECT_EQ(log.filter("empty.fdx").size(), 0);
}

// What a reader set aside in the error log is never left out of the final
// report: a recipe read on past a missing label makes it a Warning that
// says how many entries the log took. A clean file leaves it Information.
TEST_F(ImportCommandTest, WarningsInTheErrorLogMakeTheReportAWarning)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QByteArray mastercook = "*  Exported from  MasterCook  *\r\n\r\nPlain Soup\r\n\r\nServing Size  : 2\r\n"
                                  "Categories    : Soups\r\n\r\n  Amount  Measure       Ingredient\r\n"
                                  "--------  ------------  ----------\r\n       1  cup           water\r\n\r\n"
                                  "Heat.\r\n- - - - - - - -\r\n";
    TestSupport::WriteBytes(run.folder.File("clean.mmf"), Lemon);
    Choose(run, {"clean.mmf"});
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 1 Recipes. Stored 1, duplicates skipped 0, failed 0, damaged or untitled skipped 0.");

    TestSupport::WriteBytes(run.folder.File("no-source.mxp"), mastercook);
    Choose(run, {"no-source.mxp"}, 1);
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_EQ(Row("Serves", "Title = 'Plain Soup'"), "2");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 2 Recipes. Stored 1, duplicates skipped 0, failed 0, damaged or untitled skipped 0."
              " 1 entry was written to the error log.");
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile))
                    .contains("no-source.mxp: Line 5: recipe \"Plain Soup\" has no \"Recipe By\" line"));
}

// Whatever the file holds, the good recipes are kept and nothing crashes.
TEST_F(ImportCommandTest, BadFilesKeepEveryGoodRecipe)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    QByteArray binary(200000, '\0');
    QRandomGenerator random(7);
    for (char &c : binary)
        c = char(random.bounded(256));
    const QByteArray longLine = QByteArray(100000, 'x') + "\r\n";
    const QByteArray invalidUtf8 = MealMaster("Caf\xE9 \xFF\xFE Soup", "x");
    const struct {
        const char *name;
        QByteArray bytes;
        int pattern;
    } files[] = {
        {"binary.mmf", binary + MealMaster("After Binary", "x"), MealMasterPattern},
        {"long.mmf", longLine + MealMaster("After Long", "x") + longLine, MealMasterPattern},
        {"latin.mmf", invalidUtf8, MealMasterPattern},
        {"other.mxp", MealMaster("Wrong Reader", "x"), 1},
        {"other.mx2", "<?xml version=\"1.0\"?><mx2><Summ><Nam>x", 2},
        {"huge.mmf", binary.repeated(250) + MealMaster("After Fifty Megabytes", "x"), MealMasterPattern},
    };
    for (const auto &f : files) {
        TestSupport::WriteBytes(run.folder.File(f.name), f.bytes);
        ImportRecipeFile(run.folder.File(f.name), f.pattern);
    }
    EXPECT_EQ(Row("COUNT(*)", "Title IN ('After Binary', 'After Long', 'After Fifty Megabytes')"), "3");
    EXPECT_EQ(Row("COUNT(*)", "Title = '" + QString::fromUtf8("Caf\xC3\xA9 \xC3\xBF\xC3\xBE Soup") + "'"), "1");
}

// A cut-off XML file says so at level Warn: the recipe the fault cut off is
// stored as gathered and named, and the file is kept even when the cut fell
// between two recipes.
TEST_F(ImportCommandTest, CutOffXmlFileIsReportedAndKept)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    DeleteAfterImport = 1;
    QByteArray whole = "<?xml version=\"1.0\"?>\n<mx2>\n";
    for (int i = 1; i <= 100; ++i)
        whole += "<RcpE name=\"Dish " + QByteArray::number(i) + "\"><IngR name=\"salt\" qty=\"1\"/>"
                 "<DirS><DirT>Stir.</DirT></DirS></RcpE>\n";
    whole += "</mx2>\n";
    TestSupport::WriteBytes(run.folder.File("whole.mx2"), whole);
    ASSERT_TRUE(TestSupport::SetWrittenEarlier(run.folder.File("whole.mx2")));
    TestSupport::WriteBytes(run.folder.File("cut.mx2"), whole.left(whole.indexOf("<DirS><DirT>Stir.</DirT></DirS></RcpE>\n<RcpE name=\"Dish 54\"")));
    TestSupport::WriteBytes(run.folder.File("between.mx2"), whole.left(whole.indexOf("</mx2>")));
    Choose(run, {"cut.mx2", "between.mx2"}, 2);
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    // "Dish 53" as far as it was read, and again whole from the other file.
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "101");
    EXPECT_EQ(Row("Ingredients", "Title = 'Dish 53' AND Instructions = ''"), "1~~salt|");
    EXPECT_TRUE(QFile::exists(run.folder.File("cut.mx2")));
    EXPECT_TRUE(QFile::exists(run.folder.File("between.mx2")));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 101 Recipes. Stored 101, duplicates skipped 52, failed 0, damaged or untitled skipped 0."
              " cut.mx2: recipe \"Dish 53\" at line 55 had no end line, stored as read."
              " 3 entries were written to the error log.");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_TRUE(log.contains("cut.mx2: Line 55: ")) << log.toStdString();
    EXPECT_TRUE(log.contains("cut.mx2: Line 55: recipe \"Dish 53\" was cut off at line 55, stored as read."))
        << log.toStdString();
    EXPECT_TRUE(log.contains("between.mx2: Line 103: ")) << log.toStdString();

    Choose(run, {"whole.mx2"}, 2);
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    EXPECT_FALSE(QFile::exists(run.folder.File("whole.mx2")));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
}

} // namespace

// A file far longer than what the reader may read ahead of the store: every
// recipe is stored once and in the file's order, each repeat is counted as
// a duplicate, and each picture is kept for the recipe that carried it.
TEST_F(ImportCommandTest, LongFileKeepsItsOrderDuplicatesAndPictures)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    QByteArray recipes;
    QStringList titles;
    QMap<QString, QByteArray> pictureOf; // title -> picture bytes
    int repeats = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray title = "Dish " + QByteArray::number(i);
        const QByteArray recipe = "<Recipe Name='" + title + "' Servings='2'><RecipeIngredients>"
                                  "<RecipeIngredient Quantity='1' Unit='c' Ingredient='item "
                                  + QByteArray::number(i) + "'/></RecipeIngredients>";
        QByteArray image;
        if (i % 97 == 5) {
            // Every picture under one name: each must get a name of its own.
            const QByteArray bytes = "picture of " + title;
            image = "<RecipeImage FileType='jpg' FileName='dish'>" + bytes.toBase64() + "</RecipeImage>";
            pictureOf.insert(QString::fromLatin1(title), bytes);
        }
        recipes += recipe + image + "</Recipe>";
        titles << QString::fromLatin1(title);
        if (i % 250 == 3) {
            recipes += recipe + "</Recipe>";
            ++repeats;
        }
    }
    TestSupport::WriteBytes(run.folder.File("long.fdx"), "<fdx><Recipes>" + recipes + "</Recipes></fdx>");

    const ImportFileResult r = ImportRecipeFile(run.folder.File("long.fdx"), 0);
    EXPECT_EQ(r.stored, titles.size());
    EXPECT_EQ(r.duplicates, repeats);
    EXPECT_EQ(r.failed + r.skipped, 0);
    EXPECT_EQ(CountRecords("SELECT group_concat(Title, '|') FROM (SELECT Title FROM Recipes ORDER BY Record)"),
              titles.join(u'|'));
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes WHERE PictureName <> ''"), QString::number(pictureOf.size()));
    for (auto it = pictureOf.cbegin(); it != pictureOf.cend(); ++it) {
        const QString name = Row("PictureName", "Title = '" + it.key() + "'");
        ASSERT_FALSE(name.isEmpty()) << it.key().toStdString();
        EXPECT_EQ(TestSupport::ReadBytes(PicturesDirectory + name), it.value()) << it.key().toStdString();
    }
}
