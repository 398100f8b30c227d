#pragma once
// The program options and the title dictionary: loaded at start-up from
// the Settings row and the Dictionary table, written back at shutdown.

void ReadProgramOptions();
void SaveProgramOptions();

// The setup window (6). Save copies the controls into the options and the
// grid into DictionaryList in memory; shutdown writes them. Only deleting a
// dictionary line reaches the database at once.
void SetupProgramOptions();
void SaveSetupProgramOptions();
void AddDictionaryLine();
void DeleteDictionaryLine();
void GetQuickImportDirectory();
// Gives a dictionary grid row its grey.
void ColourDictionaryRow(int row);

// The options live in the Settings table's first row, whatever its Record:
// a table emptied and refilled starts its numbers past 1.
constexpr const char *SettingsRowCondition = "Record = (SELECT MIN(Record) FROM Settings)";
