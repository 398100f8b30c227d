#pragma once
// A line-by-line trace for the desktop tests, which drive the real program
// from outside and cannot read its widgets: written only when the
// environment variable SKILLETBINDER_TRACE names a file.
#include <QString>

bool TraceEnabled();
void TraceLine(const QString &line);
