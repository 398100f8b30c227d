#include "Modules/Generic/Generic.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    QString in;
    QString out;
};

TEST(Quoting, RepQuoteAndKillQuote)
{
    const Case rep[] = {{"", ""}, {"it's", "it''s"}, {"''", "''''"}, {"no quote", "no quote"}};
    for (const auto &c : rep)
        EXPECT_EQ(RepQuote(c.in), c.out) << c.in.toStdString();

    const Case kill[] = {{"", ""}, {"it''s", "it's"}, {"'''", "''"}, {"'", "'"}};
    for (const auto &c : kill)
        EXPECT_EQ(KillQuote(c.in), c.out) << c.in.toStdString();

    for (const QString &s : {QString("'"), QString("a'b''c'''"), QString("'; DROP TABLE Recipes; --")})
        EXPECT_EQ(KillQuote(RepQuote(s)), s);
}

TEST(SetFindQuery, EveryTypeAndUnknown)
{
    const struct {
        const char *type;
        const char *fragment;
    } cases[] = {
        {"Equal to", " = 'egg'"},
        {"Does not equal", " <> 'egg'"},
        {"Greater than", " > 'egg'"},
        {"Greater than or equal to", " >= 'egg'"},
        {"Less than", " < 'egg'"},
        {"Less than or equal to", " <= 'egg'"},
        {"Starts with", " LIKE 'egg%'"},
        {"Ends with", " LIKE '%egg'"},
        {"Sounds like", " LIKE '%egg%'"},
        {"equal to", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SetFindQuery(c.type, "egg"), QString(c.fragment)) << c.type;
    EXPECT_EQ(SetFindQuery("Starts with", ""), " LIKE '%'");
}

TEST(IsoDate, BothDirectionsAndOddInput)
{
    const struct {
        const char *date;
        const char *mode;
        const char *result;
    } cases[] = {
        {"2013-02-24", "Normal", "24/02/2013"},
        {"24/02/2013", "Reverse", "2013-02-24"},
        {"2013-2-4", "Normal", "4/2/2013"},
        {"24/02/2013", "Normal", "//24/02/2013"},
        {"2013-02-24", "Upside", ""},
        {"", "Normal", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsoDate(c.date, c.mode), QString(c.result)) << c.date << " " << c.mode;
}

TEST(XmlText, EscapeAndUnescape)
{
    const QString pilcrow(QChar(0x00B6));
    const QString euro(QChar(0x20AC));
    EXPECT_EQ(TextToXML("a<b & c"), "a&lt;b &amp; c");
    EXPECT_EQ(TextToXML("line 1\r\nline 2\n"), "line 1" + pilcrow + "line 2" + pilcrow);
    EXPECT_EQ(TextToXML("\"it's\" 5" + euro + " > 4"), "&quot;it&apos;s&quot; 5&#128 &gt; 4");

    EXPECT_EQ(XMLToText("\n  Fish &amp; chips  \r\n"), "Fish & chips");
    EXPECT_EQ(XMLToText("&#128"), euro);
    EXPECT_EQ(XMLToText("&#39;"), "'");
    EXPECT_EQ(XMLToText("\tTab stays "), "\tTab stays");
    // "&amp;" is undone last: an escaped entity stays the literal text the
    // user typed.
    EXPECT_EQ(XMLToText("&amp;lt;"), "&lt;");
    EXPECT_EQ(XMLToText("&amp;#128"), "&#128");

    // Everything the writer escapes comes back, but for the line breaks,
    // which stay pilcrows here.
    const QString typed = "Mix <a> & \"b\" 'c' &lt; 10" + euro;
    EXPECT_EQ(XMLToText(TextToXML(typed)), typed);
}

TEST(KillBadChars, Dictionary)
{
    const QList<DictionaryEntry> tbsp = {{"TBSP", "tablespoon", "1"}};
    EXPECT_EQ(KillBadChars("2 tbsp sugar", tbsp), "2 tablespoon sugar");
    EXPECT_EQ(KillBadChars("2 tbsp sugar", {}), "2 tbsp sugar");
    EXPECT_EQ(KillBadChars("", tbsp), "");

    const QList<DictionaryEntry> wipe = {{"Cake", "", "1"}};
    EXPECT_EQ(KillBadChars("cake", wipe), "cake");

    const QList<DictionaryEntry> ignored = {{"", "x", "1"}, {"  ", " ", "2"}};
    EXPECT_EQ(KillBadChars("Two  blanks", ignored), "Two  blanks");

    // Each entry works on the result of the ones before it.
    const QList<DictionaryEntry> chain = {{"a", "b", "1"}, {"B", "c", "2"}};
    EXPECT_EQ(KillBadChars("Aa", chain), "cc");
}

TEST(Casing, StringMixedCaseAndFirstLetterUpperCase)
{
    const Case mixed[] = {
        {"", ""},
        {"BEEF STEW \u00C0 LA MODE", "Beef Stew \u00E0 La Mode"},
        {"stir-fry", "Stir-fry"},
        {"  two  blanks", "  Two  Blanks"},
        {"STRASSE ma\u00DF", "Strasse Ma\u00DF"},
    };
    for (const auto &c : mixed)
        EXPECT_EQ(StringMixedCase(c.in, ' '), c.out) << c.in.toStdString();

    const Case first[] = {
        {"", ""},
        {"mcdonald's fish", "Mcdonald's Fish"},
        {"mcDonald", "McDonald"},
        {"\u00E9clair  au chocolat", "\u00C9clair  Au Chocolat"},
    };
    for (const auto &c : first)
        EXPECT_EQ(FirstLetterUpperCaseText(c.in), c.out) << c.in.toStdString();
}

TEST(FormatField, Padding)
{
    EXPECT_EQ(FormatField("Title", 16), "Title: " + QString(11, ' '));
    EXPECT_EQ(FormatField("Message:", 18), "Message:: " + QString(10, ' '));
    EXPECT_EQ(FormatField("Fifteen letters", 16), "Fifteen letters: ");
    EXPECT_EQ(FormatField("Title", 16).size(), 18);
}

TEST(ClearRecipeStructure, EmptiesEveryField)
{
    RecipeRecord.Title = "Soup";
    RecipeRecord.Record = "12";
    RecipeRecord.Deleted = "0";
    ClearRecipeStructure();
    EXPECT_TRUE(RecipeRecord.Title.isEmpty());
    EXPECT_TRUE(RecipeRecord.Record.isEmpty());
    EXPECT_TRUE(RecipeRecord.Deleted.isEmpty());
}

} // namespace
