#pragma once
// Text operations. Positions count characters from 1; every operation
// returns a new text and leaves its arguments alone. A result that equals
// an argument shares its data (no copy), which keeps the line readers cheap.
#include <QChar>
#include <QString>

qsizetype GetTextLength(const QString &text);

// The first or last n characters; the whole text when shorter; "" for n <= 0.
QString TakeLeftText(const QString &text, qsizetype n);
QString TakeRightText(const QString &text, qsizetype n);
// From start (below 1 counts as 1), at most length characters; "" when
// start is past the end or length is below 1.
QString TakeMidText(const QString &text, qsizetype start, qsizetype length);
QString TakeTextFrom(const QString &text, qsizetype start);

// Position of the first occurrence at or after start (below 1 counts as 1);
// 0 when not found or either text is empty.
qsizetype FindSubstring(const QString &text, const QString &part);
qsizetype FindSubstringFrom(const QString &text, const QString &part, qsizetype start);
// Non-overlapping occurrences; 0 when either text is empty.
qsizetype CountSubstring(const QString &text, const QString &part);
// Field k (from 1) of the text cut at every delimiter; "" for k < 1 or past
// the last field.
QString GetTextField(const QString &text, qsizetype k, const QString &delimiter);

// Every occurrence, left to right, without overlap; an empty find text
// leaves the text unchanged.
QString ReplaceText(const QString &text, const QString &find, const QString &replace);
// Mode 1 compares ignoring case; any other mode compares exactly.
constexpr int ReplaceModeNoCase = 1;
constexpr int ReplaceModeInPlace = 2;
QString ReplaceTextWithMode(const QString &text, const QString &find, const QString &replace, int mode);
// The same, leaving the characters before start alone.
QString ReplaceTextFrom(const QString &text, const QString &find, const QString &replace, int mode,
                        qsizetype start);
QString RemoveSubstring(const QString &text, const QString &part);

// Leading and trailing blanks; tabs, CR and LF stay.
QString TrimSpaces(const QString &text);
// Leading and trailing runs of the one character.
QString TrimCharacter(const QString &text, QChar character);
// The first character of the text is the one trimmed; "" trims nothing.
QString TrimCharacter(const QString &text, const QString &character);

// One character at a time, so no character turns into two («ß» stays).
QString MakeLowerCase(const QString &text);
QString MakeUpperCase(const QString &text);

QString MakeSpaces(qsizetype n);
// Right-aligned in n characters, padded with fill on the left; a longer text
// keeps its first n characters.
QString PadTextLeft(const QString &text, qsizetype n, QChar fill = u' ');

QString FormatInteger(qint64 value);
// The value of a digit of the base (2 to 16; letters in either case); -1
// for a character that is no digit of it.
int DigitValue(QChar c, int base);
// Leading blanks and tabs, an optional sign, then "$" and hexadecimal,
// "%" and binary, or decimal digits, up to the first other character;
// 0 when there are no digits.
qint64 ParseInteger(const QString &text);

// The Unicode code of the first character; 0 for "".
int GetFirstCharCode(const QString &text);
// The one character of that code; "" for a code that names none.
QString MakeCharText(int code);

int StringsEqual(const QString &a, const QString &b);
