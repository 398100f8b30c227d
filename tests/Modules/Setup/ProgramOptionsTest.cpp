// The options and the title dictionary: read at start-up, written at exit.
#include "Modules/Database/Database.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_MyDeclarations.h"
#include "TestSupport.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"

#include <gtest/gtest.h>

namespace {

class ProgramOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        DatabaseFile = folder.File("options.sqlite");
        OpenSystemDatabase();
        ASSERT_NE(RecipeDatabase, 0);
    }
    void TearDown() override
    {
        CloseAllDatabases();
        ResetGlobals();
    }

    static QString Query(const QString &sql)
    {
        return CountRecords(sql);
    }

    TestSupport::ScratchFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(ProgramOptions, DefaultRowReadsAsZerosButTheSizesAndCleaning)
{
    ReadProgramOptions();
    EXPECT_EQ(ProgramOptionsLoaded, 1);
    EXPECT_EQ(QueryReturnSize, 500);
    EXPECT_EQ(FindWindowQueryReturnSize, 500);
    EXPECT_EQ(CleanBadCharacters, 1);
    EXPECT_EQ(FindWindowSortField, 0); // 'Title' is no number
    EXPECT_EQ(LastFindType, 0);
    EXPECT_EQ(MessageSave, 0);
    EXPECT_TRUE(LastFindText.isEmpty());
    EXPECT_TRUE(DictionaryList.isEmpty());
}

TEST_F(ProgramOptions, SavedTextsKeepTheirQuotesAndNumbersBecomeDecimal)
{
    ReadProgramOptions();
    LastFindText = "cook's";
    ImportDirectoryPath = "/home/me/it's here/";
    LastImportType = -1;
    SaveProgramOptions();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(Query("SELECT LastFindText FROM Settings WHERE Record = 1"), "cook's");
    EXPECT_EQ(Query("SELECT ImportDirectoryPath FROM Settings WHERE Record = 1"), "/home/me/it's here/");
    EXPECT_EQ(Query("SELECT LastImportType FROM Settings WHERE Record = 1"), "-1");
    EXPECT_EQ(Query("SELECT FindWindowSortField FROM Settings WHERE Record = 1"), "0");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Settings"), "1");

    LastFindText.clear();
    ReadProgramOptions();
    EXPECT_EQ(LastFindText, "cook's");
}

TEST_F(ProgramOptions, TheFirstRowHoldsTheOptionsWhateverItsRecord)
{
    // Emptied and re-created: the only row is Record 2.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "UPDATE Settings SET LastFindText = 'kept' WHERE Record = 1"));
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "CREATE TEMP TABLE Row AS SELECT * FROM Settings; "
                                                  "UPDATE Row SET Record = 2; DELETE FROM Settings; "
                                                  "INSERT INTO Settings SELECT * FROM Row"));
    ASSERT_EQ(Query("SELECT MIN(Record) FROM Settings"), "2");

    ReadProgramOptions();
    EXPECT_EQ(ProgramOptionsLoaded, 1);
    EXPECT_EQ(LastFindText, "kept");
    LastFindText = "changed";
    SaveProgramOptions();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(Query("SELECT LastFindText FROM Settings WHERE Record = 2"), "changed");
}

TEST_F(ProgramOptions, NothingIsWrittenWhenTheOptionsWereNeverRead)
{
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "UPDATE Settings SET QueryReturnSize = '250' WHERE Record = 1"));
    // Options still hold their built-in zeros.
    SaveProgramOptions();
    EXPECT_EQ(Query("SELECT QueryReturnSize FROM Settings WHERE Record = 1"), "250");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ProgramOptions, FailedSaveShowsItsBoxAndTheDictionaryIsStillWritten)
{
    ReadProgramOptions();
    DictionaryList.append({"tbsp", "tablespoon", ""});
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Settings"));
    SaveProgramOptions();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.first().title, "Program settings error");
    EXPECT_TRUE(dialogs.shown.first().text.startsWith("Program settings not saved: no such table"));
    EXPECT_EQ(Query("SELECT ReplaceWord FROM Dictionary WHERE SearchWord = 'tbsp'"), "tablespoon");
}

TEST_F(ProgramOptions, DictionaryRowsAreAddedAndEditedReplacementsKept)
{
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "INSERT INTO Dictionary(SearchWord, ReplaceWord) VALUES('tsp', 'teaspoon')"));
    ReadProgramOptions();
    ASSERT_EQ(DictionaryList.size(), 1);
    EXPECT_EQ(DictionaryList.first().Record, "1");

    DictionaryList[0].ReplaceWord = "tea spoon";          // edited replacement
    DictionaryList.append({"Mom's", "Mother's", ""});     // new line
    DictionaryList.append({"Mom's", "Mum's", ""});        // the same word twice: the first line holds
    DictionaryList.append({"tsp", "t.", ""});             // a stored word again: its first line holds
    SaveProgramOptions();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Dictionary"), "2");
    EXPECT_EQ(Query("SELECT ReplaceWord FROM Dictionary WHERE SearchWord = 'tsp'"), "tea spoon");
    EXPECT_EQ(Query("SELECT ReplaceWord FROM Dictionary WHERE SearchWord = 'Mom''s'"), "Mother's");
}

// "Saved successfully" only when the settings and every dictionary line were
// written; a dictionary line that could not be written is an error.
TEST_F(ProgramOptions, SuccessIsShownOnlyWhenEverythingWasWritten)
{
    ErrorLogFile = folder.File("errors.log");
    ReadProgramOptions();
    MessageSave = 1;
    DictionaryList.append({"tbsp", "tablespoon", ""});
    SaveProgramOptions();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.first().text, "Program settings were saved successfully.");

    dialogs.shown.clear();
    DictionaryList.append({"oz", "ounce", ""});
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Dictionary"));
    SaveProgramOptions();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_TRUE(log.contains("SaveProgramOptions()"));
    EXPECT_TRUE(log.contains("Dictionary line [oz] not saved: no such table"));
}

TEST_F(ProgramOptions, MissingSettingsTableIsReportedAndNothingLoaded)
{
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Settings"));
    ReadProgramOptions();
    EXPECT_EQ(ProgramOptionsLoaded, 0);
    EXPECT_EQ(QueryReturnSize, 0);
}

} // namespace
