#pragma once
// The program options and the title dictionary: loaded at start-up from
// the Settings row and the Dictionary table, written back at shutdown.

void ReadProgramOptions();
void SaveProgramOptions();
