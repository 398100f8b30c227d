#include "Modules/Database/Database.h"

#include "SkilletBinder_MyDeclarations.h"
#include "TestSupport.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using TestSupport::ScratchFolder;

namespace {

const QString RecipesSql =
    "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
    "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT, "
    "Record INTEGER PRIMARY KEY AUTOINCREMENT, UNIQUE(Title,Categories,Ingredients,Instructions) ON CONFLICT FAIL)";
const QString DictionarySql =
    "CREATE TABLE Dictionary(SearchWord TEXT, ReplaceWord TEXT, Record INTEGER PRIMARY KEY AUTOINCREMENT, "
    "UNIQUE(SearchWord) ON CONFLICT FAIL)";
const QString SettingsSql =
    "CREATE TABLE Settings(FormFade TEXT, MessageSave TEXT, ScreenSnap TEXT, ShowClock TEXT, ToolTips TEXT, "
    "LastFindType TEXT, LastFindText TEXT, LastDisplayMode TEXT, FindWindowFindType TEXT, FindWindowFindField TEXT, "
    "FindWindowFindText TEXT, FindWindowSortField TEXT, FindWindowSortDirection TEXT, FindWindowQueryReturnLimit "
    "TEXT, FindWindowQueryReturnSize TEXT, FindWindowCloseMode TEXT, FindWindowFindMode TEXT, ExportWindowFindType "
    "TEXT, ExportWindowFindField TEXT, ExportWindowFindText TEXT, ExportWindowCloseMode TEXT, ExportWindowFindMode "
    "TEXT, DeleteAfterImport TEXT, FixTitleCaseImport TEXT, ShowImportCounter TEXT, CheckImportDirectory TEXT, "
    "ImportDirectoryPath TEXT, QueryReturnLimit TEXT, QueryReturnSize TEXT, CleanBadCharacters TEXT, LastImportType "
    "TEXT, Record INTEGER PRIMARY KEY AUTOINCREMENT)";
// The default settings row, then its Record.
const QString DefaultSettingsRow =
    "0|0|0|0|0|||0|0|0||Title|0|0|500|0|0|0|0||0|0|0|0|0|0||0|500|1|0|1";

class RecipeDatabase_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        RegisterSqliteDriver();
        DatabaseDirectory = scratch.Path() + "Database/";
        DatabaseFile = DatabaseDirectory + "Skillet_Binder_v1.40b.sqlite";
        MakeSureDirectoryPathExists(DatabaseDirectory);
    }
    void TearDown() override
    {
        if (RecipeDatabase)
            CloseDatabase(RecipeDatabase);
        ResetGlobals();
    }

    // Prepares a file by hand before start-up sees it.
    void WriteDatabase(const QString &sql)
    {
        ASSERT_TRUE(TestSupport::WriteBytes(DatabaseFile, {}));
        const ObjectNumber c = OpenDatabaseFile(NewObjectNumber, DatabaseFile, "", "");
        ASSERT_NE(c, 0);
        ASSERT_EQ(RunDatabaseUpdate(c, sql), 1) << GetDatabaseError().toStdString();
        CloseDatabase(c);
    }

    QStringList Rows(const QString &sql)
    {
        QStringList rows;
        if (!RunDatabaseQuery(RecipeDatabase, sql))
            return {"query failed: " + GetDatabaseError()};
        while (FetchNextRow(RecipeDatabase)) {
            QStringList cells;
            for (int i = 0; i < CountResultColumns(RecipeDatabase); ++i)
                cells << GetColumnText(RecipeDatabase, i);
            rows << cells.join('|');
        }
        EndDatabaseQuery(RecipeDatabase);
        return rows;
    }

    // Everything the database holds, as text.
    QStringList Content()
    {
        QStringList all = Rows("SELECT type, name, sql FROM sqlite_master ORDER BY name");
        for (const char *table : {"Recipes", "Dictionary", "Settings", "sqlite_sequence"})
            all << Rows(QString("SELECT * FROM %1 ORDER BY 1, 2").arg(table));
        all << Rows("PRAGMA auto_vacuum");
        return all;
    }

    ScratchFolder scratch;
    ScriptedDialogs dialogs;
};

TEST_F(RecipeDatabase_, NewDatabaseGetsTablesDefaultsAndVacuuming)
{
    OpenSystemDatabase();
    ASSERT_NE(RecipeDatabase, 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(Rows("SELECT name, sql FROM sqlite_master WHERE name <> 'sqlite_sequence' ORDER BY rowid"),
              QStringList({"Recipes|" + RecipesSql, "sqlite_autoindex_Recipes_1|", "Dictionary|" + DictionarySql,
                           "sqlite_autoindex_Dictionary_1|", "Settings|" + SettingsSql,
                           "RecipesTitle|CREATE INDEX RecipesTitle ON Recipes(Title)"}));
    EXPECT_EQ(Rows("SELECT * FROM Settings"), QStringList{DefaultSettingsRow});
    EXPECT_EQ(Rows("PRAGMA auto_vacuum"), QStringList{"1"});
    EXPECT_EQ(Rows("SELECT count(*) FROM Recipes"), QStringList{"0"});
}

TEST_F(RecipeDatabase_, SecondStartLeavesAnExistingDatabaseAlone)
{
    OpenSystemDatabase();
    ASSERT_NE(RecipeDatabase, 0);
    ASSERT_EQ(RunDatabaseUpdate(RecipeDatabase,
                                "UPDATE Settings SET LastFindText = 'soup', QueryReturnSize = '100';"
                                "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions) "
                                "VALUES('Soup', 'Main', '1 leek', 'Boil.');"
                                "INSERT INTO Dictionary(SearchWord, ReplaceWord) VALUES('Recipie', 'Recipe')"),
              1);
    const QStringList before = Content();
    const ObjectNumber first = RecipeDatabase;
    OpenSystemDatabase();
    ASSERT_NE(RecipeDatabase, 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_NE(RecipeDatabase, first);
    EXPECT_EQ(RunDatabaseQuery(first, "SELECT 1"), 0) << "the older connection was not closed";
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(Rows("SELECT count(*) FROM Settings"), QStringList{"1"});
}

TEST_F(RecipeDatabase_, EmptySettingsTableGetsTheDefaultRow)
{
    WriteDatabase(SettingsSql);
    OpenSystemDatabase();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(Rows("SELECT * FROM Settings"), QStringList{DefaultSettingsRow});
}

TEST_F(RecipeDatabase_, RecipesTableWithTitleOnlyRuleIsKept)
{
    const QString titleOnly =
        "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
        "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT, "
        "Record INTEGER PRIMARY KEY AUTOINCREMENT, UNIQUE(Title) ON CONFLICT FAIL)";
    WriteDatabase(titleOnly);
    OpenSystemDatabase();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(Rows("SELECT sql FROM sqlite_master WHERE name = 'Recipes'"), QStringList{titleOnly});
    EXPECT_EQ(Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              QStringList({"Dictionary", "Recipes", "Settings", "sqlite_sequence"}));
}

TEST_F(RecipeDatabase_, NonDatabaseFileIsReportedAndLeftAlone)
{
    const QByteArray bytes = QByteArray("Grandma's recipes, typed up.\n").repeated(50);
    ASSERT_TRUE(TestSupport::WriteBytes(DatabaseFile, bytes));
    OpenSystemDatabase();
    EXPECT_NE(RecipeDatabase, 0); // the connection stays open
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Vacuum setup error");
    EXPECT_EQ(dialogs.shown[0].text, "Could not setup auto database vacuum: file is not a database");
    EXPECT_EQ(dialogs.shown[0].flags, MessageBoxOk);
    CloseDatabase(RecipeDatabase);
    RecipeDatabase = 0;
    EXPECT_EQ(TestSupport::ReadBytes(DatabaseFile), bytes);
}

TEST_F(RecipeDatabase_, FileThatCannotBeCreatedIsReported)
{
    // Below a regular file no folder can exist, whoever runs the test.
    ASSERT_TRUE(TestSupport::WriteBytes(scratch.File("afile"), "x"));
    DatabaseFile = scratch.File("afile/Database/Skillet_Binder_v1.40b.sqlite");
    OpenSystemDatabase();
    EXPECT_EQ(RecipeDatabase, 0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Database file open error");
    EXPECT_EQ(dialogs.shown[0].text, "Could not open or create raw database file.");
}

TEST_F(RecipeDatabase_, FailedStepIsReportedAndEndsStartUp)
{
    // An index may not share a table's name, even with IF NOT EXISTS.
    struct Case {
        const char *setup;
        const char *text;
        QStringList tables;
    } cases[] = {
        {"CREATE TABLE x(a); CREATE INDEX Recipes ON x(a)",
         "Could not create recipe table in database: there is already an index named Recipes", {"x"}},
        {"CREATE TABLE x(a); CREATE INDEX Dictionary ON x(a)",
         "Could not create dictionary table in database: there is already an index named Dictionary",
         {"Recipes", "sqlite_sequence", "x"}},
        {"CREATE TABLE x(a); CREATE INDEX Settings ON x(a)", "Could not add settings table to recipe database.",
         {"Dictionary", "Recipes", "sqlite_sequence", "x"}},
        // The count fails here: no second row is written into a table
        // whose rows could not be counted, and it is not a creation error.
        {"CREATE TABLE Settings(FormFade TEXT)", "", {"Dictionary", "Recipes", "Settings", "sqlite_sequence"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setup);
        WriteDatabase(c.setup);
        dialogs.shown.clear();
        const QString failure = OpenSystemDatabase();
        ASSERT_NE(RecipeDatabase, 0);
        EXPECT_FALSE(failure.isEmpty());
        // The box does not name the file; what start-up puts on the bar does.
        EXPECT_TRUE(failure.endsWith(": " + DatabaseFile)) << failure.toStdString();
        if (*c.text) {
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_EQ(dialogs.shown[0].title, "Table creation error");
            EXPECT_EQ(dialogs.shown[0].text, c.text);
            EXPECT_TRUE(failure.startsWith(c.text)) << failure.toStdString();
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty());
            EXPECT_EQ(failure, "Could not read the settings table: no such column: Record: " + DatabaseFile);
            EXPECT_EQ(Rows("SELECT COUNT(*) FROM Settings"), QStringList{"0"});
        }
        EXPECT_EQ(Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), c.tables);
        CloseDatabase(RecipeDatabase);
        RecipeDatabase = 0;
    }
}

TEST_F(RecipeDatabase_, OneValueQueries)
{
    OpenSystemDatabase();
    ASSERT_NE(RecipeDatabase, 0);
    ASSERT_EQ(RunDatabaseUpdate(RecipeDatabase, "CREATE TABLE n(v)"), 1);
    EXPECT_EQ(LastRecord("Recipes"), "");

    struct Case {
        const char *sql;
        const char *result;
    } counts[] = {
        {"SELECT COUNT(Record) AS totalrecs FROM recipes", "0"},
        {"SELECT COUNT(Record) AS totalrecs FROM Settings", "1"},
        // Not read is no number.
        {"SELECT COUNT(Record) AS totalrecs FROM Missing", ""},
        {"SELECT Title FROM Recipes", ""},
        {"SELECT v FROM n", ""},
        {"SELECT NULL", ""},
        {"SELECT 'a;b', 2", "a;b"},
    };
    for (const Case &c : counts)
        EXPECT_EQ(CountRecords(c.sql), c.result) << c.sql;

    // The default settings row was the connection's last insert.
    EXPECT_EQ(DatabaseLastInsertRowId(), "1");
    const QString insert = "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions) VALUES(?, '', '', '')";
    ASSERT_EQ(RunDatabaseUpdateWithValues(RecipeDatabase, insert, {"Soup"}), 1);
    ASSERT_EQ(RunDatabaseUpdateWithValues(RecipeDatabase, insert, {"Stew"}), 1);
    EXPECT_EQ(DatabaseLastInsertRowId(), "2");
    EXPECT_EQ(RunDatabaseUpdateWithValues(RecipeDatabase, insert, {"Soup"}), 0);
    EXPECT_EQ(DatabaseLastInsertRowId(), "2");
    EXPECT_EQ(CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes"), "2");

    for (const char *table : {"Recipes", "recipes", "RECIPES"})
        EXPECT_EQ(LastRecord(table), "2") << table;
    EXPECT_EQ(LastRecord("Settings"), "1");
    EXPECT_EQ(LastRecord("Dictionary"), "");
    for (const char *table : {"n", "sqlite_master", "Recipes' --", "", "Recipes;"})
        EXPECT_EQ(LastRecord(table), "") << table;

    CloseDatabase(RecipeDatabase);
    RecipeDatabase = 0;
    EXPECT_EQ(CountRecords("SELECT 1"), "");
    EXPECT_EQ(DatabaseLastInsertRowId(), "");
    EXPECT_EQ(LastRecord("Recipes"), "");
}

TEST(MakeSureDirectoryPathExists, CreatesMissingParentsAndLeavesExistingAlone)
{
    ScratchFolder scratch;
    const QString nested = scratch.Path() + "a/b c/ü/";
    MakeSureDirectoryPathExists(nested);
    EXPECT_TRUE(QFileInfo(nested).isDir());
    ASSERT_TRUE(TestSupport::WriteBytes(nested + "keep.txt", "keep"));
    MakeSureDirectoryPathExists(scratch.Path() + "a");
    EXPECT_EQ(TestSupport::ReadBytes(nested + "keep.txt"), "keep");
    // Failures are silent.
    ASSERT_TRUE(TestSupport::WriteBytes(scratch.File("afile"), "x"));
    MakeSureDirectoryPathExists(scratch.File("afile/sub"));
    MakeSureDirectoryPathExists("");
    EXPECT_FALSE(QFileInfo::exists(scratch.File("afile/sub")));
}

} // namespace
