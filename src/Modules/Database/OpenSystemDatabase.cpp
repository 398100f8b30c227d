#include "Modules/Database/Database.h"

#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"

namespace {

const char *const CreateRecipesTable =
    "CREATE TABLE IF NOT EXISTS Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, "
    "Source TEXT, Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, "
    "Deleted TEXT, Record INTEGER PRIMARY KEY AUTOINCREMENT, "
    "UNIQUE(Title,Categories,Ingredients,Instructions) ON CONFLICT FAIL)";

const char *const CreateDictionaryTable =
    "CREATE TABLE IF NOT EXISTS Dictionary(SearchWord TEXT, ReplaceWord TEXT, "
    "Record INTEGER PRIMARY KEY AUTOINCREMENT, UNIQUE(SearchWord) ON CONFLICT FAIL)";

const char *const CreateSettingsTable =
    "CREATE TABLE IF NOT EXISTS Settings(FormFade TEXT, MessageSave TEXT, ScreenSnap TEXT, ShowClock TEXT, "
    "ToolTips TEXT, LastFindType TEXT, LastFindText TEXT, LastDisplayMode TEXT, FindWindowFindType TEXT, "
    "FindWindowFindField TEXT, FindWindowFindText TEXT, FindWindowSortField TEXT, FindWindowSortDirection TEXT, "
    "FindWindowQueryReturnLimit TEXT, FindWindowQueryReturnSize TEXT, FindWindowCloseMode TEXT, "
    "FindWindowFindMode TEXT, ExportWindowFindType TEXT, ExportWindowFindField TEXT, ExportWindowFindText TEXT, "
    "ExportWindowCloseMode TEXT, ExportWindowFindMode TEXT, DeleteAfterImport TEXT, FixTitleCaseImport TEXT, "
    "ShowImportCounter TEXT, CheckImportDirectory TEXT, ImportDirectoryPath TEXT, QueryReturnLimit TEXT, "
    "QueryReturnSize TEXT, CleanBadCharacters TEXT, LastImportType TEXT, "
    "Record INTEGER PRIMARY KEY AUTOINCREMENT)";

// The double blanks before ImportDirectoryPath and its value are part of
// the statement as it has always been written.
const char *const InsertDefaultSettings =
    "INSERT INTO Settings(FormFade, MessageSave, ScreenSnap, ShowClock, ToolTips, LastFindType, LastFindText, "
    "LastDisplayMode, FindWindowFindType, FindWindowFindField, FindWindowFindText, FindWindowSortField, "
    "FindWindowSortDirection, FindWindowQueryReturnLimit, FindWindowQueryReturnSize, FindWindowCloseMode, "
    "FindWindowFindMode, ExportWindowFindType, ExportWindowFindField, ExportWindowFindText, "
    "ExportWindowCloseMode, ExportWindowFindMode, DeleteAfterImport, FixTitleCaseImport, ShowImportCounter, "
    "CheckImportDirectory,  ImportDirectoryPath, QueryReturnLimit, QueryReturnSize, CleanBadCharacters, "
    "LastImportType)VALUES('0', '0', '0', '0', '0', '', '', '0', '0', '0', '', 'Title', '0', '0', '500', "
    "'0', '0', '0', '0', '', '0', '0', '0', '0', '0', '0',  '', '0', '500', '1', '0')";

// Beside the table, not in it: the start-up count and the list's scans by
// title read this narrow index instead of the four-column uniqueness index.
const char *const CreateTitleIndex = "CREATE INDEX IF NOT EXISTS RecipesTitle ON Recipes(Title)";

const char *const TableCreationError = "Table creation error";

// The box first, then what it said goes back to start-up for the bar,
// which names the file: the box does not, and a failure that names no file
// leaves the user no way to find the one at fault.
QString Refused(const QString &title, const QString &text)
{
    ShowMessageOk(title, text);
    return text + ": " + DatabaseFile;
}
// The same for a box whose text is a whole sentence: the reason follows it.
QString Refused(const QString &title, const QString &text, const QString &why)
{
    ShowMessageOk(title, text);
    return text + " " + why + ": " + DatabaseFile;
}

} // namespace

QString OpenSystemDatabase()
{
    // The database layer never creates a file, so make sure one is there;
    // opening for reading and writing leaves an existing file as it is.
    const ObjectNumber file = OpenFileReadWrite(NewObjectNumber, DatabaseFile);
    if (!file) {
        // The box keeps its words; the bar says why, as opening another
        // file does ("It is a pipe, not a file"), before the file's path,
        // which a narrow bar cuts first.
        return Refused("Database file open error", "Could not open or create raw database file.", GetFileError());
    }
    CloseFile(file);

    const ObjectNumber previous = RecipeDatabase;
    const ObjectNumber previousMaster = MasterDatabase;
    RecipeDatabase = OpenDatabaseFile(NewObjectNumber, DatabaseFile, "", "");
    MasterDatabase = RecipeDatabase;
    if (previous && previous != RecipeDatabase)
        CloseDatabase(previous);
    if (previousMaster && previousMaster != previous && previousMaster != RecipeDatabase)
        CloseDatabase(previousMaster);
    if (!RecipeDatabase)
        return Refused("Database open error",
                       "There was a serious problem attempting to connect to Skillet Binder v1.40b system database. "
                       "Could be corrupt or open by some other process. Exit Skillet Binder and try again.",
                       GetDatabaseError());

    if (!RunDatabaseUpdate(RecipeDatabase, "PRAGMA auto_vacuum = FULL"))
        return Refused("Vacuum setup error", "Could not setup auto database vacuum: " + GetDatabaseError());
    if (!RunDatabaseUpdate(RecipeDatabase, CreateRecipesTable))
        return Refused(TableCreationError, "Could not create recipe table in database: " + GetDatabaseError());
    if (!RunDatabaseUpdate(RecipeDatabase, CreateDictionaryTable))
        return Refused(TableCreationError, "Could not create dictionary table in database: " + GetDatabaseError());
    if (!RunDatabaseUpdate(RecipeDatabase, CreateSettingsTable)) {
        const QString why = GetDatabaseError();
        return Refused(TableCreationError, "Could not add settings table to recipe database.", why);
    }
    // Only a speed aid: the program works the same without it.
    RunDatabaseUpdate(RecipeDatabase, CreateTitleIndex);
    const QString settingsRows = CountRecords("SELECT COUNT(Record) AS totalrecs FROM Settings");
    // A count not read is not an empty table: no second settings row.
    if (settingsRows.isEmpty())
        return "Could not read the settings table: " + GetDatabaseError() + ": " + DatabaseFile;
    if (settingsRows == "0" && !RunDatabaseUpdate(RecipeDatabase, InsertDefaultSettings))
        return Refused(TableCreationError, "Could not create default values in settings table: " + GetDatabaseError());
    return {};
}
