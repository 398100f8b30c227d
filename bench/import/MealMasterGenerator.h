#pragma once
#include <QString>

// Writes n Meal-Master recipes of our own to the file: one- and two-column
// ingredient layouts, section headings, continuation lines, several
// direction paragraphs. Titles are unique, so none is a duplicate. Lines end
// in lineEnd (CR LF, LF or CR alone).
bool WriteMealMasterRecipes(const QString &fileName, int n, const QByteArray &lineEnd = "\r\n");
