// The Backup command: the weekday copy of the database file and the
// settings and dictionary written as own XML beside it.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Database/OutsideConnection.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Gadgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using TestSupport::OutsideConnection;
using TestSupport::ProgramRun;

namespace {

constexpr qint64 Sunday = 1361721909; // 24 February 2013
constexpr qint64 Day = 86400;
constexpr int BackupCommand = 315; // Alt+B
constexpr int ImportCommand = 321; // Alt+I
constexpr int MealMasterPattern = 3;

qint64 now = Sunday;

QString Target(ProgramRun &run, const QString &day)
{
    return run.folder.File("Backup/Skillet_Binder_v1.40b.sqlite." + day);
}

bool AddRecipe(const QString &title)
{
    return RunDatabaseUpdateWithValues(RecipeDatabase,
                                       "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions, "
                                       "Favourite, Deleted) VALUES(?, '', '', '', '0', '0')",
                                       {title});
}

QByteArray MealMaster(int number)
{
    return "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Soup " + QByteArray::number(number) +
           "\r\n Categories: Soups\r\n      Yield: 2 servings\r\n\r\n      1 c  water\r\n\r\n  Heat.\r\nMMMMM\r\n";
}

// An XML file's text without the blanks and line ends between elements.
QString XmlFile(const QString &path)
{
    return QString::fromUtf8(TestSupport::ReadBytes(path)).replace(QRegularExpression(">\\s+<"), "><");
}

class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        now = Sunday;
        SetClockForTests([] { return now; });
    }
    void TearDown() override { SetClockForTests(nullptr); }
};

TEST_F(Backup, CopiesTheDatabaseForTheWeekdayAndWritesSettingsAndDictionary)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe("Mom''s soup"));
    ASSERT_TRUE(RunDatabaseUpdate(MasterDatabase, "INSERT INTO Dictionary(SearchWord, ReplaceWord) "
                                                  "VALUES('Mom''''s', 'Mother''s <best> & co\nline two')"));
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, BackupCommand);

    const QString sunday = Target(run, "Sun");
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].title, "Recipe backup");
    EXPECT_EQ(run.dialogs.shown[0].text, "The database has been backed up to:\r\n\r\n" + sunday);
    EXPECT_EQ(run.dialogs.shown[0].flags, MessageBoxIconInformation);
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "The database has been backed up to " + sunday);
    {
        OutsideConnection copy(sunday);
        EXPECT_EQ(copy.Value("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(copy.Value("SELECT Title FROM Recipes"), "Mom''s soup");
    }

    const QString settings = XmlFile(run.folder.File("Backup/SkilletBinderSettings.sbxml"));
    EXPECT_TRUE(settings.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << settings.left(60).toStdString();
    EXPECT_TRUE(settings.contains("<RecipeSettings><SettingsItem><FormFade>0</FormFade><MessageSave>"));
    EXPECT_TRUE(settings.contains("<FindWindowSortField>Title</FindWindowSortField>"));
    EXPECT_TRUE(settings.contains("<Record>1</Record></SettingsItem></RecipeSettings>"));
    EXPECT_EQ(settings.count("<SettingsItem>"), 1);
    const QString dictionary = XmlFile(run.folder.File("Backup/SkilletBinderDictionary.sbxml"));
    EXPECT_TRUE(dictionary.contains("<RecipeDictionary><DictionaryItem><SearchWord>Mom's</SearchWord>"));
    // Quote pairs halved, the rest as stored; the writer escapes.
    EXPECT_TRUE(dictionary.contains("<ReplaceWord>Mother's &lt;best&gt; &amp; co")) << dictionary.toStdString();

    // Again on the same day: one copy, the newer; no temporary left over.
    ASSERT_TRUE(AddRecipe("Stew"));
    run.Send(MenuEvent, MainWindow, 0, BackupCommand);
    {
        OutsideConnection copy(sunday);
        EXPECT_EQ(copy.Value("SELECT COUNT(*) FROM Recipes"), "2");
    }
    // Another day gets a copy of its own.
    now = Sunday + 3 * Day;
    run.Send(MenuEvent, MainWindow, 0, BackupCommand);
    EXPECT_EQ(QDir(run.folder.File("Backup")).entryList(QDir::Files, QDir::Name),
              QStringList({"SkilletBinderDictionary.sbxml", "SkilletBinderSettings.sbxml",
                           "Skillet_Binder_v1.40b.sqlite.Sun", "Skillet_Binder_v1.40b.sqlite.Wed"}));
}

TEST_F(Backup, AnEmptyDictionaryIsWrittenEmptyOverAnOlderOne)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    // A dictionary file left by an earlier backup never stays as if it
    // were current.
    const QString empty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RecipeDictionary></RecipeDictionary>";
    const QString older = run.folder.File("Backup/SkilletBinderDictionary.sbxml");
    ASSERT_TRUE(TestSupport::WriteBytes(older, "<?xml version=\"1.0\"?><RecipeDictionary><DictionaryItem>"
                                               "<SearchWord>old</SearchWord></DictionaryItem></RecipeDictionary>"));
    run.Send(MenuEvent, MainWindow, 0, BackupCommand);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(XmlFile(older).trimmed(), empty);
    EXPECT_TRUE(QFileInfo::exists(Target(run, "Sun")));

    // With no older file, the empty one is written too.
    ASSERT_TRUE(QFile::remove(older));
    run.Send(MenuEvent, MainWindow, 0, BackupCommand);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(XmlFile(older).trimmed(), empty);
}

TEST_F(Backup, WhileAnotherFileIsOpenTheProgramsOwnDatabaseIsBackedUp)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(AddRecipe("Own soup"));
    ASSERT_TRUE(RunDatabaseUpdate(MasterDatabase, "INSERT INTO Dictionary(SearchWord, ReplaceWord) VALUES('a', 'b')"));
    const QString other = run.folder.File("other.sqlite");
    {
        OutsideConnection make(other, true);
        ASSERT_TRUE(make.Run("CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, "
                             "Serves TEXT, Source TEXT, Ingredients TEXT, Instructions TEXT, PictureName TEXT, "
                             "LastUpdate TEXT, Favourite TEXT, Deleted TEXT, Record INTEGER PRIMARY KEY)"));
        ASSERT_TRUE(make.Run("INSERT INTO Recipes(Title) VALUES('Other pie')"));
    }
    run.dialogs.files = {{{other}, 0}};
    run.Send(MenuEvent, MainWindow, 0, 317); // Alt+O
    ASSERT_NE(RecipeDatabase, MasterDatabase);
    run.Send(MenuEvent, MainWindow, 0, BackupCommand);

    EXPECT_EQ(run.dialogs.shown.last().title, "Recipe backup");
    OutsideConnection copy(Target(run, "Sun"));
    EXPECT_EQ(copy.Value("SELECT Title FROM Recipes"), "Own soup");
    EXPECT_TRUE(XmlFile(run.folder.File("Backup/SkilletBinderSettings.sbxml")).contains("<Record>1</Record>"));
    EXPECT_TRUE(XmlFile(run.folder.File("Backup/SkilletBinderDictionary.sbxml")).contains("<SearchWord>a</SearchWord>"));
    EXPECT_EQ(CountRecords("SELECT Title FROM Recipes"), "Other pie");
}

TEST_F(Backup, FailuresAreReportedAsErrorsNeverAsSuccess)
{
    // The copy is not made: no XML either, and the bar says why.
    struct Case {
        const char *name;
        std::function<void(ProgramRun &)> prepare;
        std::function<QString(ProgramRun &)> why;
    };
    std::unique_ptr<OutsideConnection> holder;
    const Case cases[] = {
        {"no backup folder",
         [](ProgramRun &run) { ASSERT_TRUE(QDir(run.folder.File("Backup")).removeRecursively()); },
         [](ProgramRun &run) { return "the folder is missing: " + run.folder.File("Backup/"); }},
        {"a folder where the copy goes",
         [](ProgramRun &run) { ASSERT_TRUE(QDir(run.folder.File("Backup")).mkdir("Skillet_Binder_v1.40b.sqlite.Sun")); },
         [](ProgramRun &run) { return "It is a folder, not a file: " + Target(run, "Sun"); }},
        // The open connection keeps the file it opened; the copy is made of
        // what the name now gives, which is no database (a pipe would keep
        // the copy waiting for good, a device would give an empty one).
        {"a device in the database file's place",
         [](ProgramRun &run) {
             const QString file = run.folder.File("Database/Skillet_Binder_v1.40b.sqlite");
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::link("/dev/null", file));
         },
         [](ProgramRun &run) {
             return "It is a device, not a file: " + run.folder.File("Database/Skillet_Binder_v1.40b.sqlite");
         }},
        {"another program's lock",
         [&](ProgramRun &run) {
             holder = std::make_unique<OutsideConnection>(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
             ASSERT_TRUE(holder->Run("BEGIN EXCLUSIVE"));
         },
         [](ProgramRun &) { return QString("database is locked"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        run.Pump();
        c.prepare(run);
        {
            TestSupport::CountedLockWaits waits;
            run.Send(MenuEvent, MainWindow, 0, BackupCommand);
        }
        holder.reset();
        EXPECT_TRUE(run.dialogs.shown.isEmpty());
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
                  "The database could not be backed up, program or disk error: " + c.why(run) + ".");
        EXPECT_FALSE(QFileInfo(Target(run, "Sun")).isFile());
        EXPECT_FALSE(QFileInfo::exists(run.folder.File("Backup/SkilletBinderSettings.sbxml")));
    }
    {
        // The copy is made but the settings file cannot be written.
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        run.Pump();
        ASSERT_TRUE(QDir(run.folder.File("Backup")).mkdir("SkilletBinderSettings.sbxml"));
        run.Send(MenuEvent, MainWindow, 0, BackupCommand);
        EXPECT_TRUE(run.dialogs.shown.isEmpty());
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
                  "The database has been backed up to " + Target(run, "Sun") +
                      ", but the settings or the dictionary could not be written.");
    }
}

TEST_F(Backup, ABackupTakenWhileAnImportRunsIsAWholeDatabase)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    QByteArray first, second;
    for (int i = 0; i < 3; ++i)
        first += MealMaster(i);
    for (int i = 3; i < 6; ++i)
        second += MealMaster(i);
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("a.mmf"), first));
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("b.mmf"), second));
    run.dialogs.files = {{{run.folder.File("a.mmf"), run.folder.File("b.mmf")}, MealMasterPattern}};

    // The backup is taken as soon as the second file's transaction holds a
    // recipe: the first file is committed by then, the second is not.
    bool backedUp = false;
    QString seenAtBackup;
    SetImportStoredHook([&](const QString &path, int) {
        if (backedUp || !path.endsWith("/b.mmf"))
            return;
        seenAtBackup = CountRecords("SELECT COUNT(*) FROM Recipes");
        BackupRecipes();
        backedUp = true;
    });
    struct Unhook {
        ~Unhook() { SetImportStoredHook({}); }
    } unhook;
    run.Send(MenuEvent, MainWindow, 0, ImportCommand);

    ASSERT_TRUE(backedUp);
    EXPECT_EQ(seenAtBackup, "4");
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "6");
    OutsideConnection copy(Target(run, "Sun"));
    EXPECT_EQ(copy.Value("PRAGMA integrity_check"), "ok");
    // The first file was committed; the second was still being written.
    EXPECT_EQ(copy.Value("SELECT COUNT(*) FROM Recipes"), "3");
}

} // namespace
