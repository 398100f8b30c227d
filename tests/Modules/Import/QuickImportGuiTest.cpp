// The quick import: the folder's recipe files listed in window 12, the
// checked ones imported, the clean ones deleted when asked, and the window
// offered at start-up.
#include "ProgramSupport.h"
#include "WriterCheckAnswers.h"

#include "Modules/Database/Database.h"
#include "Modules/Database/OutsideConnection.h"
#include "Modules/Import/Import.h"
#include "Modules/Import/QuickImport.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::ProgramRun;

namespace {

constexpr int QuickImportCommand = 332; // Ctrl+Q

QByteArray MealMaster(const QByteArray &title)
{
    return "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: " + title
           + "\r\n Categories: Soups\r\n      Yield: 2 servings\r\n\r\n      1 c  water\r\n\r\n  Heat.\r\nMMMMM\r\n";
}

QStringList Column(int gadget, int column)
{
    QStringList cells;
    for (int row = 0; row < CountGadgetItems(gadget); ++row)
        cells << GetGadgetItemText(gadget, row, column);
    return cells;
}

QStringList Titles()
{
    QStringList titles;
    if (RunDatabaseQuery(RecipeDatabase, "SELECT Title FROM Recipes ORDER BY Title")) {
        while (FetchNextRow(RecipeDatabase))
            titles << GetColumnText(RecipeDatabase, 0);
        EndDatabaseQuery(RecipeDatabase);
    }
    return titles;
}

// A drop folder inside the scratch folder, ending in "/" as the folder
// chooser gives it.
QString DropFolder(const TestSupport::ScratchFolder &folder)
{
    const QString path = folder.File("drop/");
    QDir().mkpath(path);
    return path;
}

int RowOf(const QString &name)
{
    return int(Column(QuickImportList, 0).indexOf(name));
}

TEST(QuickImport, ImportsTheCheckedFilesAndDeletesOnlyTheCleanOnes)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    // Files written and closed earlier: none is still being written.
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        ASSERT_TRUE(TestSupport::WriteBytes(drop + name, bytes));
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + name));
    };
    put("good.mmf", MealMaster("Good Soup"));
    put("Damaged.MMF", MealMaster("Kept Soup") + "MMMMM----- Recipe via Meal-Master\r\n      Title: Cut off\r\n");
    // Read after good.mmf (the rows go last first): all duplicates.
    put("dup.mmf", MealMaster("Good Soup"));
    put("junk.mmf", "no recipe in here\r\n");
    put("pie.nyc", TestSupport::ReadFixture("import/nyc/apple-pie-crlf.nyc"));
    put("unticked.mmf", MealMaster("Unticked Soup"));
    put("notes.txt", MealMaster("Text Soup"));
    put("other.xml", "<x/>");
    QDir().mkpath(drop + "folder.fdx");
    ImportDirectoryPath = drop;
    DeleteAfterImport = 1;

    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    ASSERT_TRUE(WindowExists(QuickImportWindow));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_EQ(GetWindowTitle(QuickImportWindow), "Quick import recipe files");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Quick import recipe files");
    EXPECT_EQ(GetGadgetText(QuickImportNoticeField), "Imported files are currently set to be deleted.");
    // Regular files with a reader's extension only, by name.
    EXPECT_EQ(Column(QuickImportList, 0),
              QStringList({"Damaged.MMF", "dup.mmf", "good.mmf", "junk.mmf", "pie.nyc", "unticked.mmf"}));
    EXPECT_EQ(Column(QuickImportList, 1), QStringList({"MealMaster", "MealMaster", "MealMaster", "MealMaster",
                                                       "Now You're Cooking", "MealMaster"}));
    EXPECT_EQ(GetGadgetItemText(QuickImportList, 0, 2), drop);

    for (const QString &name : {"Damaged.MMF", "dup.mmf", "junk.mmf", "pie.nyc"})
        SetGadgetItemState(QuickImportList, RowOf(name), ItemStateChecked);
    // Checked and selected counts as checked.
    SetGadgetItemState(QuickImportList, RowOf("good.mmf"), ItemStateChecked | ItemStateSelected);
    ASSERT_EQ(GetGadgetItemState(QuickImportList, RowOf("good.mmf")), ItemStateChecked | ItemStateSelected);
    QStringList titles;
    QObject::connect(GetWindowHandle(QuickImportWindow), &QWidget::windowTitleChanged,
                     [&](const QString &title) { titles << title; });
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    // Last row first, each name after the window's own title.
    EXPECT_EQ(titles, QStringList({"Quick import recipe filesProcessing: pie.nyc",
                                   "Quick import recipe filesProcessing: junk.mmf",
                                   "Quick import recipe filesProcessing: good.mmf",
                                   "Quick import recipe filesProcessing: dup.mmf",
                                   "Quick import recipe filesProcessing: Damaged.MMF"}));

    EXPECT_FALSE(WindowExists(QuickImportWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_EQ(Titles(), QStringList({"Apple Pie", "Good Soup", "Kept Soup"}));
    // Gone: every recipe safely stored (a duplicate counts as stored).
    EXPECT_FALSE(QFile::exists(drop + "good.mmf"));
    EXPECT_FALSE(QFile::exists(drop + "dup.mmf"));
    EXPECT_FALSE(QFile::exists(drop + "pie.nyc"));
    // Kept: a recipe was lost, nothing was recognised, or it was not ticked.
    EXPECT_TRUE(QFile::exists(drop + "Damaged.MMF"));
    EXPECT_TRUE(QFile::exists(drop + "junk.mmf"));
    EXPECT_TRUE(QFile::exists(drop + "unticked.mmf"));
    EXPECT_TRUE(QFile::exists(drop + "notes.txt"));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 3 Recipes. Stored 3, duplicates skipped 1, failed 0, damaged or untitled skipped 1."
              " junk.mmf: no recipes found. 2 entries were written to the error log.");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "3 Recipes");
    EXPECT_EQ(CountGadgetItems(RecipeList), 3);

    // What stayed is listed again next time, and kept when the option is off.
    DeleteAfterImport = 0;
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    EXPECT_EQ(Column(QuickImportList, 0), QStringList({"Damaged.MMF", "junk.mmf", "unticked.mmf"}));
    EXPECT_EQ(GetGadgetText(QuickImportNoticeField), "Imported files are currently set to be kept.");
    SetGadgetItemState(QuickImportList, RowOf("unticked.mmf"), ItemStateChecked);
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    EXPECT_TRUE(QFile::exists(drop + "unticked.mmf"));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 4 Recipes. Stored 1, duplicates skipped 0, failed 0, damaged or untitled skipped 0.");
}

// A file another program is still appending recipes to: those written after
// the reader reached its end were never read, so the file stays whole and
// the report says so. Listed again, it is imported whole, but kept while
// its last change is moments old or a program holds it open for writing;
// once its writer is done and has closed it, it goes. The untouched file of
// the first press goes at once.
TEST(QuickImport, FileAppendedToWhileItWasReadIsKept)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "growing.mmf", MealMaster("Early Soup")));
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "still.mmf", MealMaster("Still Soup")));
    for (const QString &name : {"growing.mmf", "still.mmf"})
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + name));
    ImportDirectoryPath = drop;
    DeleteAfterImport = 1;
    bool appended = false;
    // At the file's first stored recipe its reader has reached the end.
    SetImportStoredHook([&](const QString &path, int) {
        if (appended || path != drop + "growing.mmf")
            return;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write(MealMaster("Late Soup")), MealMaster("Late Soup").size());
        appended = true;
    });
    struct Unhook {
        ~Unhook() { SetImportStoredHook({}); }
    } unhook;
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    ASSERT_EQ(Column(QuickImportList, 0), QStringList({"growing.mmf", "still.mmf"}));
    SetGadgetItemState(QuickImportList, 0, ItemStateChecked);
    SetGadgetItemState(QuickImportList, 1, ItemStateChecked);
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);

    ASSERT_TRUE(appended);
    EXPECT_EQ(Titles(), QStringList({"Early Soup", "Still Soup"}));
    EXPECT_EQ(TestSupport::ReadBytes(drop + "growing.mmf"), MealMaster("Early Soup") + MealMaster("Late Soup"));
    EXPECT_FALSE(QFile::exists(drop + "still.mmf"));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 2 Recipes. Stored 2, duplicates skipped 0, failed 0, damaged or untitled skipped 0."
              " The file \"growing.mmf\" changed while it was read, so it was kept."
              " 1 entry was written to the error log.");
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile))
                    .contains("The file \"growing.mmf\" changed while it was read, so it was kept."));

    const auto press = [&] {
        run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
        ASSERT_EQ(Column(QuickImportList, 0), QStringList({"growing.mmf"}));
        SetGadgetItemState(QuickImportList, 0, ItemStateChecked);
        run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    };
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    const auto keptBecause = [&](const QString &why) {
        EXPECT_TRUE(QFile::exists(drop + "growing.mmf"));
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
        EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).endsWith(" " + why + " 1 entry was written to the error log."))
            << GetGadgetText(InfoBarMessageLabel).toStdString();
        EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).mid(log.size()).contains(why));
    };
    // The last recipe was appended moments ago: the writer may go on.
    press();
    EXPECT_EQ(Titles(), QStringList({"Early Soup", "Late Soup", "Still Soup"}));
    keptBecause("The file \"growing.mmf\" was changed moments ago and may still be written, so it was kept.");
    // Its last change long past, but the writer still holds it open.
    ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + "growing.mmf"));
    {
        QFile writer(drop + "growing.mmf");
        ASSERT_TRUE(writer.open(QIODevice::Append));
        press();
        keptBecause("The file \"growing.mmf\" is still open for writing in another program, so it was kept.");
    }
    press();
    EXPECT_EQ(Titles(), QStringList({"Early Soup", "Late Soup", "Still Soup"}));
    EXPECT_FALSE(QFile::exists(drop + "growing.mmf"));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
}

// Files whose writers cannot be told stay in the folder, each with its
// reason on the bar and in the error log; so does one dated ahead of the
// clock. The share's file that nobody writes goes.
TEST(QuickImport, FileWhoseWritersCannotBeToldIsKept)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    const QStringList names = {"future.mmf", "nofd.mmf", "share.mmf", "theirs.mmf"};
    for (const QString &name : names) {
        ASSERT_TRUE(TestSupport::WriteBytes(drop + name, MealMaster(name.toUtf8())));
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + name));
    }
    const struct timespec ahead[2] = {{4102444800, 0}, {4102444800, 0}}; // 2100
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(drop + "future.mmf").constData(), ahead, 0), 0);
    const TestSupport::WriterCheckAnswers answers(TestSupport::KeptFilesAnswers(drop));
    ImportDirectoryPath = drop;
    DeleteAfterImport = 1;
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    ASSERT_EQ(Column(QuickImportList, 0), names);
    for (int row = 0; row < names.size(); ++row)
        SetGadgetItemState(QuickImportList, row, ItemStateChecked);
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);

    EXPECT_EQ(Titles().size(), 4);
    EXPECT_EQ(QDir(drop).entryList(QDir::Files), QStringList({"future.mmf", "nofd.mmf", "theirs.mmf"}));
    TestSupport::ExpectKeptFilesReported();
}

// A listed file that is not there when its turn comes (removed, a link to
// nowhere in its place, its folder renamed away) or cannot be opened is no
// clean import: the final report names it with the system's reason and is
// a Warning, and the error log has a line for it. The file read beside it
// is imported and deleted as usual.
TEST(QuickImport, ListedFileThatCannotBeReadIsNamed)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    DeleteAfterImport = 1;
    const auto list = [&](const QStringList &names) {
        for (const QString &name : names) {
            ASSERT_TRUE(TestSupport::WriteBytes(drop + name, MealMaster(name.toUtf8())));
            ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + name));
        }
        ImportDirectoryPath = drop;
        run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
        ASSERT_EQ(Column(QuickImportList, 0), names);
        for (int row = 0; row < CountGadgetItems(QuickImportList); ++row)
            SetGadgetItemState(QuickImportList, row, ItemStateChecked);
    };
    const auto reason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    const auto logged = [&](const QString &name, int error) {
        return QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile))
            .contains("File wasn't opened: " + drop + name + ". " + reason(error) + ".");
    };

    list({"a.mmf", "gone.mmf", "loop.mmf"});
    ASSERT_TRUE(QFile::remove(drop + "gone.mmf"));
    ASSERT_TRUE(QFile::remove(drop + "loop.mmf"));
    ASSERT_EQ(::symlink("loop.mmf", QFile::encodeName(drop + "loop.mmf").constData()), 0);
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    EXPECT_EQ(Titles(), QStringList({"a.mmf"}));
    EXPECT_FALSE(QFile::exists(drop + "a.mmf"));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 1 Recipes. Stored 1, duplicates skipped 0, failed 0, damaged or untitled skipped 0."
              " loop.mmf: not read. " + reason(ELOOP) + ". gone.mmf: not read. " + reason(ENOENT) +
                  ". 2 entries were written to the error log.");
    EXPECT_TRUE(logged("gone.mmf", ENOENT));
    EXPECT_TRUE(logged("loop.mmf", ELOOP));

    // The folder renamed after the listing: each of its files is named.
    list({"b.mmf", "c.mmf"});
    ASSERT_TRUE(QDir().rename(drop, run.folder.File("moved")));
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    EXPECT_EQ(Titles(), QStringList({"a.mmf"}));
    EXPECT_TRUE(QFile::exists(run.folder.File("moved/b.mmf")));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 1 Recipes. Stored 0, duplicates skipped 0, failed 0, damaged or untitled skipped 0."
              " c.mmf: not read. " + reason(ENOENT) + ". b.mmf: not read. " + reason(ENOENT) +
                  ". 2 entries were written to the error log.");
    EXPECT_TRUE(logged("b.mmf", ENOENT));
}

// A listed file this user may not read is named as one that is gone is.
TEST(QuickImport, ListedFileThisUserMayNotReadIsNamed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read a file whatever its mode";
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    DeleteAfterImport = 1;
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "locked.mmf", MealMaster("Locked")));
    ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + "locked.mmf"));
    ASSERT_TRUE(QFile::setPermissions(drop + "locked.mmf", QFileDevice::Permissions()));
    ImportDirectoryPath = drop;
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    ASSERT_EQ(Column(QuickImportList, 0), QStringList({"locked.mmf"}));
    SetGadgetItemState(QuickImportList, 0, ItemStateChecked);
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    EXPECT_TRUE(QFile::exists(drop + "locked.mmf"));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 0 Recipes. Stored 0, duplicates skipped 0, failed 0, damaged or untitled skipped 0."
              " locked.mmf: not read. " + denied + ". 1 entry was written to the error log.");
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile))
                    .contains("File wasn't opened: " + drop + "locked.mmf. " + denied + "."));
}

// Another program holds the database locked: one press of Import waits for
// it once, not once for each file and once more for the count. The file the
// database failed and the files after it stay listed and ticked for another
// press, and the report names them; nothing is deleted.
TEST(QuickImport, ALockHeldByAnotherProgramIsWaitedForOnceAndTheRestStayTicked)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    for (const char *name : {"a.mmf", "b.mmf", "c.mmf"}) {
        ASSERT_TRUE(TestSupport::WriteBytes(drop + name, MealMaster(QByteArray(name) + " soup")));
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + name));
    }
    ImportDirectoryPath = drop;
    DeleteAfterImport = 1;
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    ASSERT_TRUE(WindowExists(QuickImportWindow));
    for (int row = 0; row < 3; ++row)
        SetGadgetItemState(QuickImportList, row, ItemStateChecked);
    ASSERT_EQ(GetGadgetText(InfoBarCountLabel), "0 Recipes");

    TestSupport::OutsideConnection holder(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
    ASSERT_TRUE(holder.Run("BEGIN EXCLUSIVE"));
    {
        TestSupport::CountedLockWaits waits;
        run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
        EXPECT_EQ(waits.Count(), 1);
    }
    ASSERT_TRUE(WindowExists(QuickImportWindow));
    EXPECT_EQ(GetWindowTitle(QuickImportWindow), "Quick import recipe files");
    EXPECT_EQ(Column(QuickImportList, 0), QStringList({"a.mmf", "b.mmf", "c.mmf"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(GetGadgetItemState(QuickImportList, row) & ItemStateChecked, ItemStateChecked) << row;
    for (const char *name : {"a.mmf", "b.mmf", "c.mmf"})
        EXPECT_TRUE(QFile::exists(drop + name)) << name;
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing; the number of recipes could not be read. Stored 0, duplicates skipped 0, failed 1, "
              "damaged or untitled skipped 0. Not imported, still ticked: a.mmf, b.mmf, c.mmf. c.mmf: undone, the "
              "database refused a recipe (database is locked). 3 entries were written to the error log.");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "0 Recipes");

    // Once the other program lets go, the next press imports them all.
    ASSERT_TRUE(holder.Run("ROLLBACK"));
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    EXPECT_FALSE(WindowExists(QuickImportWindow));
    EXPECT_EQ(Titles(), QStringList({"a.mmf soup", "b.mmf soup", "c.mmf soup"}));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "3 Recipes");
    for (const char *name : {"a.mmf", "b.mmf", "c.mmf"})
        EXPECT_FALSE(QFile::exists(drop + name)) << name;
}

// A picture the reader cannot keep (its text is not Base64) would be gone
// for good with its file: the file stays, and the report names the recipe.
TEST(QuickImport, FileWithAPictureNotKeptIsNotDeleted)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    const auto own = [](const QByteArray &title, const QByteArray &picture) {
        return "<SkilletBinder><RecipeItem><Title>" + title + "</Title><Ingredients>1~c~flour|</Ingredients>"
               "<PictureName>" + title + ".jpg<PictureType>jpg</PictureType><PictureData>" + picture
               + "</PictureData></PictureName></RecipeItem></SkilletBinder>";
    };
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "clean.sbxml", own("Bread", QByteArray("crust").toBase64())));
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "picture.sbxml", own("Pie", "this is no picture!")));
    for (const QString &name : {"clean.sbxml", "picture.sbxml"})
        ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + name));
    ImportDirectoryPath = drop;
    DeleteAfterImport = 1;
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    ASSERT_TRUE(WindowExists(QuickImportWindow));
    for (const QString &name : {"clean.sbxml", "picture.sbxml"})
        SetGadgetItemState(QuickImportList, RowOf(name), ItemStateChecked);
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);

    EXPECT_EQ(Titles(), QStringList({"Bread", "Pie"}));
    EXPECT_FALSE(QFile::exists(drop + "clean.sbxml"));
    EXPECT_TRUE(QFile::exists(drop + "picture.sbxml"));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 2 Recipes. Stored 2, duplicates skipped 0, failed 0, damaged or untitled skipped 0."
              " picture.sbxml: the picture of recipe \"Pie\" was not kept, see the error log."
              " 1 entry was written to the error log.");
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile))
                    .contains("picture.sbxml: Line 1: the picture of recipe \"Pie\" is not Base64 text, not kept."));
}

TEST(QuickImport, TagAllTurnsTheCheckMarksOver)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    for (const char *name : {"a.mmf", "b.mmf", "c.mmf"})
        ASSERT_TRUE(TestSupport::WriteBytes(drop + name, MealMaster(name)));
    ImportDirectoryPath = drop;
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    ASSERT_EQ(CountGadgetItems(QuickImportList), 3);
    SetGadgetItemState(QuickImportList, 0, ItemStateChecked);
    SetGadgetItemState(QuickImportList, 1, 0);
    SetGadgetItemState(QuickImportList, 2, ItemStateChecked | ItemStateSelected);

    auto states = [] {
        return QList<int>({GetGadgetItemState(QuickImportList, 0), GetGadgetItemState(QuickImportList, 1),
                           GetGadgetItemState(QuickImportList, 2)});
    };
    run.Send(GadgetEvent, QuickImportWindow, QuickImportTagButton, 0, EventTypeLeftClick);
    EXPECT_EQ(states(), QList<int>({0, ItemStateChecked, ItemStateChecked}));
    run.Send(GadgetEvent, QuickImportWindow, QuickImportTagButton, 0, EventTypeLeftClick);
    EXPECT_EQ(states(), QList<int>({ItemStateChecked, 0, 0}));

    // Nothing checked: the window closes and the table's total is reported.
    SetGadgetItemState(QuickImportList, 0, 0);
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    EXPECT_FALSE(WindowExists(QuickImportWindow));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 0 Recipes. Stored 0, duplicates skipped 0, failed 0, damaged or untitled skipped 0.");
    EXPECT_EQ(QDir(drop).entryList(QDir::Files).size(), 3);

    // The Exit button, the close box and Escape all close it.
    for (int route = 0; route < 3; ++route) {
        run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
        ASSERT_TRUE(WindowExists(QuickImportWindow));
        if (route == 0)
            run.Send(GadgetEvent, QuickImportWindow, QuickImportExitButton, 0, EventTypeLeftClick);
        else if (route == 1)
            run.Send(CloseWindowEvent, QuickImportWindow);
        else
            run.Send(MenuEvent, QuickImportWindow, 0, 354);
        EXPECT_FALSE(WindowExists(QuickImportWindow)) << route;
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Window (Quick import recipe files) closed, resources freed.");
    }
}

// A folder set without its closing "/" still names its own files: the
// file beside the folder whose name starts like it is left alone.
TEST(QuickImport, FolderWithoutItsClosingSlash)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString drop = DropFolder(run.folder);
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "a.mmf", MealMaster("Inside")));
    ASSERT_TRUE(TestSupport::SetWrittenEarlier(drop + "a.mmf"));
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("dropa.mmf"), MealMaster("Beside")));
    ImportDirectoryPath = drop.chopped(1);
    DeleteAfterImport = 1;
    EXPECT_EQ(CountFilesInDirectory(), 1);
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    ASSERT_EQ(Column(QuickImportList, 0), QStringList({"a.mmf"}));
    SetGadgetItemState(QuickImportList, 0, ItemStateChecked);
    run.Send(GadgetEvent, QuickImportWindow, QuickImportRunButton, 0, EventTypeLeftClick);
    EXPECT_EQ(Titles(), QStringList({"Inside"}));
    EXPECT_FALSE(QFile::exists(drop + "a.mmf"));
    EXPECT_TRUE(QFile::exists(run.folder.File("dropa.mmf")));
}

TEST(QuickImport, RefusedWithoutAFolderOrOverAnotherWindow)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ImportDirectoryPath.clear();
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    EXPECT_FALSE(WindowExists(QuickImportWindow));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Cannot open this window until an import path has been selected in the setup menu.");

    // A folder gone since it was chosen (renamed, deleted, a file in its
    // place) gives an empty list, and the bar names it: the list must not
    // pass for an empty folder, which the bar does not warn of.
    ASSERT_TRUE(QDir().mkpath(run.folder.File("empty")));
    ASSERT_TRUE(QDir().mkpath(run.folder.File("renamed")));
    ASSERT_TRUE(QDir().rename(run.folder.File("renamed"), run.folder.File("elsewhere")));
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("plain"), "x"));
    const struct {
        QString folder;
        const char *level;
        QString message;
    } cases[] = {
        {run.folder.File("renamed/"), "Warning",
         "The quick-import folder was not found: " + run.folder.File("renamed/")},
        {run.folder.File("plain/"), "Warning", "The quick-import folder was not found: " + run.folder.File("plain/")},
        {run.folder.File("empty/"), "Information", "Quick import recipe files"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        ImportDirectoryPath = c.folder;
        run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
        ASSERT_TRUE(WindowExists(QuickImportWindow));
        EXPECT_EQ(CountGadgetItems(QuickImportList), 0);
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), c.level);
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), c.message);
        CloseMyWindow(QuickImportWindow);
    }
    run.Send(MenuEvent, MainWindow, 0, 375); // the pop-up item
    ASSERT_TRUE(WindowExists(QuickImportWindow));
    run.Send(MenuEvent, MainWindow, 0, QuickImportCommand);
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Another program window is still open, close that one first.");

    // While the window is open, the store writes its progress line.
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("a.mmf"), MealMaster("Mom's Soup")));
    ImportRecipeFile(run.folder.File("a.mmf"), 3);
    EXPECT_EQ(GetGadgetText(QuickImportProgressField), "Importing: Mom's Soup 1");
    CloseMyWindow(QuickImportWindow);
}

TEST(QuickImport, OfferedAtStartUpWhenTheFolderHoldsARecipeFile)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    EXPECT_FALSE(WindowExists(QuickImportWindow));
    const QString drop = DropFolder(run.folder);
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "pie.nyc", TestSupport::ReadFixture("import/nyc/apple-pie-crlf.nyc")));
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "notes.txt", "x"));
    ImportDirectoryPath = drop;
    CheckImportDirectory = 1;
    EXPECT_EQ(CountFilesInDirectory(), 1);
    run.ShutDownNow();
    EndProgram();
    ResetGlobals();

    run.started = StartUp();
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(WindowExists(QuickImportWindow));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_EQ(Column(QuickImportList, 0), QStringList({"pie.nyc"}));
    EXPECT_EQ(Column(QuickImportList, 1), QStringList({"Now You're Cooking"}));
    run.Pump();
    CloseMyWindow(QuickImportWindow);

    // Only files no reader takes, or a sub-folder with a reader's
    // extension: nothing opens.
    ASSERT_TRUE(QFile::remove(drop + "pie.nyc"));
    QDir().mkpath(drop + "sub.mmf");
    EXPECT_EQ(CountFilesInDirectory(), 0);
    ShutDown();
    EndProgram();
    ResetGlobals();
    run.started = StartUp();
    ASSERT_EQ(run.started, 1);
    EXPECT_FALSE(WindowExists(QuickImportWindow));
    EXPECT_EQ(FormOpen, 0);

    // The option off: a recipe file is not offered.
    ASSERT_TRUE(TestSupport::WriteBytes(drop + "pie.nyc", "x"));
    CheckImportDirectory = 0;
    ShutDown();
    EndProgram();
    ResetGlobals();
    run.started = StartUp();
    ASSERT_EQ(run.started, 1);
    EXPECT_FALSE(WindowExists(QuickImportWindow));
}

} // namespace
