#pragma once
// Small text helpers shared by every part of the program: SQL quoting,
// search fragments, dates, the own XML escaping, title cleaning and casing.
#include "SkilletBinder_MyDeclarations.h"

#include <QList>
#include <QString>

// Doubles every single quote, for a text placed inside an SQL literal.
QString RepQuote(const QString &text);
// Makes every pair of single quotes one again, for a stored text shown.
QString KillQuote(const QString &text);
// What a search type compares a column with: the operator ("" for an
// unknown type) and the value, which for the LIKE types is the pattern made
// of the text as typed, so "%" and "_" in it are wildcards. Every search
// (the quick search, the advanced find, the transfer's and the export's)
// follows this one rule.
struct FindComparison {
    QString op;
    QString value;
};
FindComparison FindComparisonFor(const QString &searchType, const QString &text);
// The comparison that follows a column name in a search, e.g. " LIKE 'v%'";
// "" for an unknown search type. The value must already be quoted.
QString SetFindQuery(const QString &searchType, const QString &value);
// "Normal": year-month-day to day/month/year; "Reverse": the other way.
QString IsoDate(const QString &date, const QString &mode);
// Escaping for the own XML files; a line feed becomes "¶".
QString TextToXML(const QString &text);
QString XMLToText(const QString &text);
// Applies the title dictionary to an imported title (ignoring case).
QString KillBadChars(const QString &title, const QList<DictionaryEntry> &dictionary);
QString KillBadChars(const QString &title);
// Title case: the first letter and each ASCII letter after the separator.
QString StringMixedCase(const QString &text, QChar separator);
// The text with its first character and every character after a blank in
// upper case; the rest as typed.
QString FirstLetterUpperCaseText(const QString &text);
// Capitalises every word of an edit field while it is typed in (that text);
// nothing changes while text is selected.
void StringFirstLetterUpperCase(int gadget);
// A report label: label + ": " padded so values line up.
QString FormatField(const QString &label, int width);
// The long date of a date value: «Sunday 24 February 2013».
QString LongDateText(qint64 date);
// The text on one line: every line break (CR LF counting as one) becomes a
// blank. Titles are kept this way, so a list row never shows two lines.
QString OneLineText(const QString &text);
// Empties RecipeRecord.
void ClearRecipeStructure();
