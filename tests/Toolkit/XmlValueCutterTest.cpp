// The streaming parser's attribute value cutter on documents where nothing
// is too long as the parser reads it, though its bytes are many.
#include "Toolkit/Xml.h"
#include "Toolkit/XmlAttributeCutter.h"
#include "XmlCutLog.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Reading {
    QStringList seen;
    XmlStreamResult result;
};

Reading Read(const QByteArray &doc, qint64 limit)
{
    XmlCutLog log;
    log.limit = limit;
    XmlByteSource source(doc);
    Reading r;
    r.result = ParseXmlStream(source, log);
    r.seen = log.seen;
    return r;
}

// Two recipes in the shape of a Food Data Exchange file, the first with one
// ingredient spelt as given.
QByteArray Recipes(const QByteArray &ingredient)
{
    return "<Recipe Name=\"One\">\r\n<RecipeIngredients>\r\n<RecipeIngredient Quantity=\"1\" Ingredient=\"" + ingredient
           + "\"/>\r\n</RecipeIngredients>\r\n</Recipe>\r\n<Recipe Name=\"Two\">\r\n<RecipeIngredients>\r\n"
             "<RecipeIngredient Quantity=\"2\" Ingredient=\"salt\"/>\r\n</RecipeIngredients>\r\n</Recipe>\r\n";
}

const QByteArray FdxHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<fdx><Recipes>\r\n";
const QByteArray FdxTail = "</Recipes></fdx>\r\n";

// A recipe whose source is unit n times, between two others.
QByteArray LongSource(const QByteArray &unit, int n)
{
    return FdxHead + Recipes("x") + "<Recipe Name=\"Long\" Source=\"" + unit.repeated(n) + "\"/>\r\n" + Recipes("y")
           + FdxTail;
}

// Markup unit n times and then longOne, between two recipes.
QByteArray Between(const QByteArray &unit, int n, const QByteArray &longOne)
{
    return FdxHead + Recipes("x") + unit.repeated(n) + longOne + Recipes("y") + FdxTail;
}

} // namespace

// A character reference may have any number of leading zeros: it is the one
// character it stands for, counted as such and never cut inside, however
// its spelling falls on the pieces the document is read in.
TEST(XmlValueCutter, LongCharacterReferencesAreOneCharacter)
{
    const QByteArray a = "&#x0000000000000000000000000000000000041;"; // 40 bytes for "A"
    const QByteArray e = "&#00000000000000000000000000000000000233;"; // 40 bytes for "é", two in UTF-8
    const qint64 limit = 100000;
    const struct {
        const char *name;
        QByteArray ingredient;
        QString expected;
    } cases[] = {
        {"hexadecimal", a.repeated(20000), QString(20000, u'A')},
        {"decimal", e.repeated(20000), QString(20000, QChar(0xE9))},
        {"mixed with plain bytes", ("x" + a + "\xC3\xA9" + e).repeated(10000), QString("xA\u00E9\u00E9").repeated(10000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<fdx><Recipes>\r\n" + Recipes(c.ingredient)
                               + "</Recipes></fdx>\r\n";
        ASSERT_GT(c.ingredient.size(), 4 * limit);
        const Reading cut = Read(doc, limit);
        const Reading whole = Read(doc, -1);
        EXPECT_EQ(cut.result.errorMessage, "");
        EXPECT_EQ(whole.result.errorMessage, "");
        EXPECT_EQ(cut.seen, whole.seen);
        EXPECT_TRUE(cut.seen.contains("Ingredient=" + c.expected));
        EXPECT_TRUE(cut.seen.contains("Ingredient=salt"));
    }

    // Past the limit as the parser reads it, such a value is cut between
    // two references, and the next recipe reads as before.
    const QByteArray doc = "<fdx><Recipes>\r\n" + Recipes(a.repeated(30000)) + "</Recipes></fdx>\r\n";
    const Reading cut = Read(doc, 20000);
    EXPECT_EQ(cut.result.errorMessage, "");
    const QStringList whole = Read(doc, -1).seen;
    ASSERT_EQ(cut.seen.size(), whole.size());
    for (qsizetype i = 0; i < whole.size(); ++i)
        if (whole[i].startsWith("Ingredient=A"))
            EXPECT_EQ(cut.seen[i], "Ingredient=\x01" + QString(1024, u'A'));
        else
            EXPECT_EQ(cut.seen[i], whole[i]);
}

// A document type with declarations of its own stops the cutter at the "["
// where they begin, in the piece it is in too: here a large one (the pieces
// grow over a comment of a megabyte, which gives the parser nothing), so the
// long value comes in the same piece as the declarations, in the piece's
// last tag (blanks in the tag run on past the piece's end). An entity holds
// an element the cutter would never count, so a value it cut would be laid
// on the wrong element.
TEST(XmlValueCutter, DeclarationsStopTheCutterWhereTheyBegin)
{
    const qint64 limit = 100000;
    const QByteArray doc = "<?xml version=\"1.0\"?>\r\n<!--" + QByteArray(1 << 20, 'c') + "-->\r\n"
                           "<!DOCTYPE fdx [\r\n<!ENTITY flour '<RecipeIngredient Quantity=\"3\" Ingredient=\"flour\"/>'>\r\n]>\r\n"
                           "<fdx><Recipes>\r\n<Recipe Name=\"First\">\r\n<RecipeIngredients>&flour;</RecipeIngredients>\r\n"
                           "</Recipe>\r\n<Recipe Name=\"Long\" Source=\"" + QByteArray(3 * limit, 's') + "\""
                           + QByteArray(3 << 19, ' ') + "/>\r\n"
                           + Recipes("water") + "</Recipes></fdx>\r\n";
    const Reading cut = Read(doc, limit);
    const Reading whole = Read(doc, -1);
    EXPECT_EQ(cut.result.errorMessage, "");
    EXPECT_EQ(whole.result.errorMessage, "");
    ASSERT_EQ(cut.seen.size(), whole.seen.size());
    // Only the long source differs: the parser marks it.
    for (qsizetype i = 0; i < whole.seen.size(); ++i)
        if (whole.seen[i].startsWith("Source="))
            EXPECT_EQ(cut.seen[i], "Source=\x01" + QString(1024, u's'));
        else
            EXPECT_EQ(cut.seen[i], whole.seen[i]);
    EXPECT_TRUE(cut.seen.contains("Ingredient=flour"));
}

// Long values after many pieces of tags of every kind: each cut is laid on
// its own tag and attribute, and the elements after it keep their lines.
TEST(XmlValueCutter, CutsLandOnTheirOwnTagsAfterManyPieces)
{
    const qint64 limit = 100000;
    QByteArray filler;
    for (int n = 0; n < 3000; ++n) {
        filler += "<Recipe Name=\"R" + QByteArray::number(n) + "\" Serves='2'>\r\n<Note/><Text>a &amp; b</Text>";
        if (n % 97 == 0)
            filler += "<!-- <Recipe Name=' -->\r\n";
        if (n % 131 == 0)
            filler += "<![CDATA[ <x y=\" ]]><?pi <x y=' ?>\n";
        filler += "</Recipe>\r\n";
    }
    ASSERT_GT(filler.size(), 3 * 65536);
    const QByteArray longValue = QByteArray("long\r\nvalue\n").repeated(3 * limit / 12);
    const QByteArray doc = "<Recipes>\r\n" + filler + "<Recipe Name=\"" + longValue + "\" Serves='4'/>\r\n" + filler +
                           "<Recipe Name='short' Source='" + longValue + "'><Text>after</Text></Recipe>\r\n" + filler +
                           "</Recipes>\r\n";
    const Reading cut = Read(doc, limit);
    const Reading whole = Read(doc, -1);
    EXPECT_EQ(cut.result.errorMessage, "");
    EXPECT_EQ(whole.result.errorMessage, "");
    ASSERT_EQ(cut.seen.size(), whole.seen.size());
    int marked = 0;
    for (qsizetype i = 0; i < whole.seen.size(); ++i) {
        if (cut.seen[i] == whole.seen[i])
            continue;
        ++marked;
        EXPECT_TRUE(whole.seen[i].startsWith("Name=long") || whole.seen[i].startsWith("Source=long"))
            << whole.seen[i].toStdString();
        EXPECT_TRUE(cut.seen[i].startsWith(whole.seen[i].section(u'=', 0, 0) + "=\x01long")) << cut.seen[i].toStdString();
    }
    EXPECT_EQ(marked, 2);
}

// The cutter's work grows with the document, whatever its values and markup
// hold: a value of many references or line breaks, or many comments before
// a long run without "<", is looked at a bounded number of times.
// The cut reading still equals the whole one but for what is marked.
TEST(XmlValueCutter, WorkGrowsWithTheDocument)
{
    const qint64 limit = 100000;
    const struct {
        const char *name;
        QByteArray (*make)(int n);
    } shapes[] = {
        {"entity references past the limit", [](int n) { return LongSource("&amp;", n); }},
        {"character references with leading zeros", [](int n) { return LongSource("&#0000000000000000065;", n / 4); }},
        {"line breaks past the limit", [](int n) { return LongSource("a\r\n", n); }},
        {"line breaks within the limit", [](int n) { return LongSource("a\r\n", 30000 + n / 100); }},
        {"references within the limit", [](int n) { return LongSource("&lt;", 50000 + n / 100); }},
        {"empty comments, then a long one",
         [](int n) { return Between("<!---->", n, "<!--" + QByteArray(4 * n, 'c') + "-->"); }},
        {"instructions and CDATA, then long text",
         [](int n) { return Between("<?pi?><![CDATA[]]>", n / 2, QByteArray(4 * n, 't')); }},
    };
    XmlCutLog handler;
    handler.limit = limit;
    for (const auto &shape : shapes) {
        for (const int n : {200000, 400000}) {
            SCOPED_TRACE(std::string(shape.name) + ", n=" + std::to_string(n));
            const QByteArray doc = shape.make(n);
            // Pieces of one size, and pieces that double as they do while
            // the parser gives nothing, so that some end inside a long run.
            for (const bool doubling : {false, true}) {
                XmlInternal::AttributeCutter cutter(handler, false);
                qsizetype pieceSize = 64 * 1024;
                for (qsizetype at = 0; at < doc.size(); at += pieceSize, pieceSize *= doubling ? 2 : 1) {
                    QByteArray piece = doc.mid(at, pieceSize);
                    cutter.Filter(piece);
                }
                EXPECT_LE(cutter.examined, 4 * doc.size()) << (doubling ? "doubling pieces" : "pieces of 64 KB");
            }
        }
        SCOPED_TRACE(shape.name);
        const QByteArray doc = shape.make(200000);
        const Reading cut = Read(doc, limit);
        const Reading whole = Read(doc, -1);
        EXPECT_EQ(cut.result.errorMessage, "");
        ASSERT_EQ(cut.seen.size(), whole.seen.size());
        // Only what is past the limit differs (the long source, or the
        // long text), marked where it starts.
        for (qsizetype i = 0; i < whole.seen.size(); ++i)
            if (cut.seen[i] != whole.seen[i]) {
                const qsizetype mark = cut.seen[i].indexOf(u'\x01');
                ASSERT_GE(mark, 0) << whole.seen[i].left(80).toStdString();
                EXPECT_EQ(cut.seen[i].left(mark), whole.seen[i].left(mark));
            }
        EXPECT_TRUE(cut.seen.contains("Ingredient=y"));
    }
}
