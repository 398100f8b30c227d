#include "Toolkit/Text.h"

#include <gtest/gtest.h>

namespace {

struct SliceCase {
    const char16_t *operation;
    QString result;
    QString expected;
};

TEST(Text, TakingPartsOfText)
{
    const QString t = u"Skillet"_qs;
    const SliceCase cases[] = {
        {u"left 3", TakeLeftText(t, 3), u"Ski"_qs},
        {u"left past the end", TakeLeftText(t, 50), t},
        {u"left 0", TakeLeftText(t, 0), ""},
        {u"left -2", TakeLeftText(t, -2), ""},
        {u"right 3", TakeRightText(t, 3), u"let"_qs},
        {u"right past the end", TakeRightText(t, 8), t},
        {u"right -1", TakeRightText(t, -1), ""},
        {u"mid 2,3", TakeMidText(t, 2, 3), u"kil"_qs},
        {u"mid running over the end", TakeMidText(t, 6, 10), u"et"_qs},
        {u"mid from the last", TakeMidText(t, 7, 1), u"t"_qs},
        {u"mid past the end", TakeMidText(t, 8, 1), ""},
        {u"mid from 0", TakeMidText(t, 0, 2), u"Sk"_qs},
        {u"mid length 0", TakeMidText(t, 2, 0), ""},
        {u"from 5", TakeTextFrom(t, 5), u"let"_qs},
        {u"from 1", TakeTextFrom(t, 1), t},
        {u"from past the end", TakeTextFrom(t, 8), ""},
        {u"from -3", TakeTextFrom(t, -3), t},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, c.expected) << QString::fromUtf16(c.operation).toStdString();
    EXPECT_EQ(GetTextLength(""), 0);
    EXPECT_EQ(GetTextLength(u"Crème"_qs), 5); // characters, not UTF-8 bytes
}

TEST(Text, FindingAndCounting)
{
    struct Case {
        QString text, part;
        qsizetype start, found;
    } cases[] = {
        {"abcabc", "bc", 1, 2},
        {"abcabc", "bc", 3, 5},
        {"abcabc", "bc", 6, 0},
        {"abcabc", "bc", 0, 2},   // start below 1 counts as 1
        {"abcabc", "bc", -5, 2},
        {"abcabc", "bc", 99, 0},
        {"abcabc", "BC", 1, 0},   // case matters
        {"abcabc", "", 1, 0},
        {"", "a", 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindSubstringFrom(c.text, c.part, c.start), c.found)
            << c.text.toStdString() << " / " << c.part.toStdString() << " from " << c.start;
    EXPECT_EQ(FindSubstring("Title: Cake", ": "), 6);

    EXPECT_EQ(CountSubstring("aaaa", "aa"), 2); // without overlap
    EXPECT_EQ(CountSubstring("1|2|3|", "|"), 3);
    EXPECT_EQ(CountSubstring("", "|"), 0);
    EXPECT_EQ(CountSubstring("abc", ""), 0);
}

TEST(Text, TextFields)
{
    struct Case {
        QString text;
        qsizetype k;
        QString delimiter, expected;
    } cases[] = {
        {"a,b", 1, ",", "a"},
        {"a,b", 2, ",", "b"},
        {"a,b", 3, ",", ""}, // past the last field
        {"a,b", 0, ",", ""},
        {"a,b", -1, ",", ""},
        {",,x", 3, ",", "x"},
        {"a,,c", 2, ",", ""},
        {"a,b,", 3, ",", ""},
        {"1~~cups~~flour", 2, "~~", "cups"}, // several characters matched whole
        {"1~cups~~flour", 2, "~~", "flour"},
        {"no delimiter", 1, ",", "no delimiter"},
        {"no delimiter", 2, ",", ""},
        {"", 1, ",", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetTextField(c.text, c.k, c.delimiter), c.expected)
            << c.text.toStdString() << " field " << c.k;
}

TEST(Text, Replacing)
{
    EXPECT_EQ(ReplaceText("a-b-c", "-", "+-"), "a+-b+-c");
    EXPECT_EQ(ReplaceText("aaa", "aa", "b"), "ba"); // left to right, no overlap
    EXPECT_EQ(ReplaceText("Cake", "cake", "Pie"), "Cake");
    EXPECT_EQ(ReplaceText("Cake", "", "x"), "Cake");
    EXPECT_EQ(RemoveSubstring("l1\nl2\n", "\n"), "l1l2");
    EXPECT_EQ(RemoveSubstring("abc", ""), "abc");

    // Mode 1 ignores case; the replacement goes in as given.
    EXPECT_EQ(ReplaceTextWithMode("Apple apple APPLE", "apple", "Pear", 1), "Pear Pear Pear");
    EXPECT_EQ(ReplaceTextFrom("it''s", "''", "'", 1, 1), "it's");
    EXPECT_EQ(ReplaceTextFrom("'''", "''", "'", 1, 1), "''");
    EXPECT_EQ(ReplaceTextFrom("'", "''", "'", 1, 1), "'");
    EXPECT_EQ(ReplaceTextWithMode(u"Crème CRÈME"_qs, u"crème"_qs, "x", 1), "x x");
    // Mode 2 compares exactly.
    EXPECT_EQ(ReplaceTextFrom("2~cups~Flour", "~", " ", 2, 1), "2 cups Flour");
    EXPECT_EQ(ReplaceTextWithMode("Aa", "a", "b", 2), "Ab");
    EXPECT_EQ(ReplaceTextWithMode("abc", "", "x", 1), "abc");
    // A later start leaves the beginning alone.
    EXPECT_EQ(ReplaceTextFrom("a-a-a", "A", "b", 1, 2), "a-b-b");
    EXPECT_EQ(ReplaceTextFrom("a-a-a", "a", "b", 1, 9), "a-a-a");
}

TEST(Text, Trimming)
{
    EXPECT_EQ(TrimSpaces("  two words  "), "two words");
    EXPECT_EQ(TrimSpaces("\t tab stays "), "\t tab stays");
    EXPECT_EQ(TrimSpaces(" \r\n"), "\r\n");
    EXPECT_EQ(TrimSpaces("    "), "");
    EXPECT_EQ(TrimSpaces(""), "");
    EXPECT_EQ(TrimCharacter(",Main Dish,Rice,,", u','), "Main Dish,Rice");
    EXPECT_EQ(TrimCharacter("--FILLING--", "-"), "FILLING");
    EXPECT_EQ(TrimCharacter("\r\rtext\r", u'\r'), "text");
    EXPECT_EQ(TrimCharacter("----", u'-'), "");
    EXPECT_EQ(TrimCharacter("-x-", ""), "-x-");
}

TEST(Text, CaseChangesKeepOneCharacterPerCharacter)
{
    EXPECT_EQ(MakeUpperCase(u"crème brûlée ß ÿ"_qs), u"CRÈME BRÛLÉE ß Ÿ"_qs);
    EXPECT_EQ(MakeLowerCase(u"CRÈME BRÛLÉE Ÿ Š"_qs), u"crème brûlée ÿ š"_qs);
    EXPECT_EQ(MakeLowerCase("already lower 123"), "already lower 123");
    // A character outside the basic plane (Deseret) keeps both halves.
    EXPECT_EQ(MakeLowerCase(QString::fromUcs4(U"\U00010400x", 2)), QString::fromUcs4(U"\U00010428x", 2));
    EXPECT_EQ(MakeUpperCase(""), "");
}

TEST(Text, SpacesAndPadding)
{
    EXPECT_EQ(MakeSpaces(3), "   ");
    EXPECT_EQ(MakeSpaces(0), "");
    EXPECT_EQ(MakeSpaces(-4), "");
    EXPECT_EQ(PadTextLeft("7", 3, u'0'), "007");
    EXPECT_EQ(PadTextLeft("Title", 8, u' '), "   Title");
    EXPECT_EQ(PadTextLeft("12345", 3, u'0'), "123"); // a longer text keeps its first characters
    EXPECT_EQ(PadTextLeft("abc", 3, u'0'), "abc");
    EXPECT_EQ(PadTextLeft("abc", 0, u'0'), "");
}

TEST(Text, IntegersBothWays)
{
    struct Case {
        QString text;
        qint64 value;
    } cases[] = {
        {"12abc", 12},
        {"$1F", 31},
        {"$ff", 255},
        {" -7", -7},
        {"\t +42", 42},
        {"%101", 5},
        {"%102", 2},
        {"-$10", -16},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"$", 0},
        {"- 7", 0},
        {"007", 7},
        {"3.5", 3},
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseInteger(c.text), c.value) << c.text.toStdString();

    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-312), "-312");
    EXPECT_EQ(FormatInteger(std::numeric_limits<qint64>::max()), "9223372036854775807");
}

TEST(Text, CharacterCodes)
{
    EXPECT_EQ(GetFirstCharCode("9 eggs"), 57);
    EXPECT_EQ(GetFirstCharCode(""), 0);
    EXPECT_EQ(GetFirstCharCode(u"€"_qs), 0x20AC);
    EXPECT_EQ(GetFirstCharCode(QString::fromUcs4(U"\U0001F373", 1)), 0x1F373);
    EXPECT_EQ(MakeCharText(13), "\r");
    EXPECT_EQ(MakeCharText(0xB6), u"¶"_qs);
    EXPECT_EQ(MakeCharText(0x1F373), QString::fromUcs4(U"\U0001F373", 1));
    EXPECT_EQ(MakeCharText(0xD800), "");
    EXPECT_EQ(MakeCharText(-1), "");
    EXPECT_EQ(StringsEqual("Cake", "Cake"), 1);
    EXPECT_EQ(StringsEqual("Cake", "cake"), 0);
    EXPECT_EQ(StringsEqual("", ""), 1);
}

TEST(Text, ResultsLeaveArgumentsUnchanged)
{
    QString text = "  a-a  ";
    const QString before = text;
    QString r = TrimSpaces(text);
    r[0] = u'x';
    QString s = ReplaceText(text, "zz", "y"); // no occurrence: the same text comes back
    s[0] = u'x';
    QString u = TakeLeftText(text, 99);
    u[0] = u'x';
    EXPECT_EQ(text, before);
}

} // namespace
