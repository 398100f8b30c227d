#pragma once
#include <QString>

// Writes a file of one of the line formats ("mmf", "mxp", "nyc") that holds
// one recipe far longer than the store keeps, megabytes long, between
// recipes of the usual size. kind "line": the recipe's direction is one
// line, without a line end, on which the file ends. kind "field": its
// directions are ordinary lines, and a recipe follows it. false for another
// format or kind, or when the file cannot be written. Written a piece at a
// time, so the writing adds nothing to the benchmark's peak memory.
bool WriteLongTextFile(const QString &fileName, const QString &format, const QString &kind, qint64 megabytes);
