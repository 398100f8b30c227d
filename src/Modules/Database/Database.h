#pragma once
// The recipe database: opening or creating it at start-up, and the small
// routines every part of the program uses around the one connection.
#include <QString>

// Makes sure DatabaseFile exists, opens it as RecipeDatabase, switches on
// full automatic vacuuming and creates the three tables and the default
// settings row when they are missing. Reports failures in a message box.
void OpenSystemDatabase();

// Column 0 of the first row of a one-value query; "" when there is no row,
// "0" when the query fails.
QString CountRecords(const QString &sql);

// The record number the connection's last successful INSERT received; ""
// when the query fails.
QString DatabaseLastInsertRowId();

// The highest record number of the table; "" for an empty table, a failed
// query, or a table name other than Recipes, Dictionary and Settings.
QString LastRecord(const QString &table);

// Creates the folder with every missing parent; failures are ignored.
void MakeSureDirectoryPathExists(const QString &path);
