#pragma once
// The 31 options in the column order of the Settings table, with the piece
// of the shutdown UPDATE that precedes each value. Exactly one of number
// and text is set.
#include <QString>
#include <QtGlobal>

struct ProgramOptionColumn {
    const char *piece;
    qint64 *number;
    QString *text;
};

constexpr int ProgramOptionCount = 31;
extern const ProgramOptionColumn ProgramOptionColumns[ProgramOptionCount];
