#pragma once
// The program options and the title dictionary: loaded at start-up from
// the Settings row and the Dictionary table, written back at shutdown.

void ReadProgramOptions();
void SaveProgramOptions();

// The options live in the Settings table's first row, whatever its Record:
// a table emptied and refilled starts its numbers past 1.
constexpr const char *SettingsRowCondition = "Record = (SELECT MIN(Record) FROM Settings)";
