#pragma once
// The recipe database: opening or creating it at start-up, and the small
// routines every part of the program uses around the one connection.
#include "Toolkit/Objects.h"

#include <QString>
#include <QStringList>

#include <functional>

// The longest text a recipe field may hold, in characters: far above any
// real recipe (long instructions run to some ten thousand), low enough that
// a field is shown in about a second even when it has no space to wrap at
// (the text layout slows down with the square of such a run). The import
// and the transfer refuse a recipe with a longer field, the forms refuse to
// save one, and a field stored longer by other means is shown cut.
constexpr qsizetype MaximumFieldLength = 100000;

// Makes sure DatabaseFile exists, opens it as RecipeDatabase, switches on
// full automatic vacuuming and creates the three tables and the default
// settings row when they are missing. Reports failures in a message box;
// returns what went wrong, with the file's path, "" when all went well.
QString OpenSystemDatabase();

// Column 0 of the first row of a one-value query; "" when there is no row
// or the query or reading it failed (reported at Error): never a number
// that was not read.
QString CountRecords(const QString &sql);

// The record number the connection's last successful INSERT received; ""
// when the query fails.
QString DatabaseLastInsertRowId();

// The highest record number of the table; "" for an empty table, a failed
// query, or a table name other than Recipes, Dictionary and Settings.
QString LastRecord(const QString &table);

// Creates the folder with every missing parent; failures are ignored.
void MakeSureDirectoryPathExists(const QString &path);

// The commands on the recipe database as a whole. Each waits for a running
// list load first, so no query of the loader is open on the connection it
// changes or replaces, and ends by asking for a new load.

// Empties the Recipes table (DROP and CREATE in one transaction) after the
// user confirmed it.
void ClearRecipes();
// Removes the recipes marked deleted and compacts the file, if confirmed.
void VacuumRecipes();
// Opens the program's own database file again as RecipeDatabase.
void ReopenRecipes();
// Opens another database file, chosen by the user, as RecipeDatabase.
void OpenRecipes();

// Whether the schema ("main", "RemoteDatabase") of the connection holds a
// Recipes table whose first columns are the thirteen the program reads, by
// name and in order; why says what was wrong when not.
bool IsRecipeTable(ObjectNumber connection, const QString &schema, QString &why);
// The column name of the first value longer than MaximumFieldLength, the
// values given in column order from Version; "" when none is.
QString TooLongField(const QStringList &values);

// Opens the file and makes it RecipeDatabase when it opens and holds such a
// Recipes table; the connection it replaces is closed (unless it is the
// master's). With master, the file becomes MasterDatabase too. On failure
// the current database stays in use and why says what was wrong.
bool SwitchRecipeDatabase(const QString &file, bool master, QString &why);

// While a statement waits for a file locked by another program: says so on
// the information bar and keeps the windows painting (interface thread),
// or posts DatabaseWaitEvent (the loader's thread).
void DatabaseLockWait(int waitedMilliseconds);
constexpr int DatabaseWaitEvent = 0x7F13;
// The main loop's part of DatabaseWaitEvent: the word on the information
// bar, unless the wait is over by now.
void ShowDatabaseWait();
// After each event: once no wait goes on, the bar no longer says that the
// program waits; a command that waited and reported nothing leaves the bar
// as it was before it.
void EndDatabaseWaitNotice();

// Copies the program's own database file into the backup folder under the
// day of the week, and writes the settings and the dictionary beside it.
void BackupRecipes();
// Writes every row of the query on the program's own database into an
// own-XML file (".sbxml" added when missing) under the root and item
// element names; without rows the file holds the root element alone. 1 when
// written; 0 after a reported failure.
int BackupSettings(const QString &file, const QString &query, const QString &root, const QString &item);

// Work that keeps a transaction open on the database for a while (a file
// being imported, a transfer press) says how to undo it for as long as it
// is open, so that an end of the program that cannot wait for it (the
// display connection lost) undoes it before the options are written on the
// same connection, and no picture it made is left behind.
class UnfinishedWork {
public:
    explicit UnfinishedWork(std::function<void()> undo);
    ~UnfinishedWork();
    UnfinishedWork(const UnfinishedWork &) = delete;
    UnfinishedWork &operator=(const UnfinishedWork &) = delete;
    // Committed or undone by the work itself: nothing left to undo.
    void Done();

private:
    std::function<void()> previous;
    bool done = false;
};
// Undoes the work open now, if any (once).
void UndoUnfinishedWork();
