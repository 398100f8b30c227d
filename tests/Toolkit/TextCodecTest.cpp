#include <QStringList>
#include "Toolkit/TextCodec.h"
#include "Toolkit/Files.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, Windows1252TableBothWays)
{
    EXPECT_EQ(Windows1252ToUnicode(0x80), u'€');
    EXPECT_EQ(Windows1252ToUnicode(0x92), u'’');
    EXPECT_EQ(Windows1252ToUnicode(0xB6), u'¶');
    EXPECT_EQ(Windows1252ToUnicode(0xE9), u'é');
    EXPECT_EQ(Windows1252ToUnicode(0x81), u'\x81'); // undefined slot keeps its value
    EXPECT_EQ(Windows1252ToUnicode('A'), u'A');

    // Every byte survives the round trip.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(UnicodeToWindows1252(Windows1252ToUnicode(static_cast<unsigned char>(b))), b) << b;
    EXPECT_EQ(UnicodeToWindows1252(U'\u0152'), 0x8C);
    EXPECT_EQ(UnicodeToWindows1252(U'\u0100'), -1);
    EXPECT_EQ(UnicodeToWindows1252(U'\U0001F373'), -1);
}

TEST(TextCodec, ValidUtf8)
{
    struct Case {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"plain ascii", true},
        {"", true},
        {"caf\xc3\xa9", true},
        {"\xe2\x82\xac", true},
        {"\xf0\x9f\x8d\xb3", true},
        {"caf\xe9", false},             // Windows-1252 é
        {"\xc3", false},                // lead byte at the end
        {"\xc3(", false},               // lead byte without continuation
        {"\x80", false},                // stray continuation
        {"\xc0\xaf", false},            // overlong
        {"\xe0\x80\xaf", false},        // overlong
        {"\xed\xa0\x80", false},        // surrogate
        {"\xf4\x90\x80\x80", false},    // past U+10FFFF
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes.toHex().toStdString();
}

TEST(TextCodec, DecodeLineChoosesUtf8OrWindows1252)
{
    EXPECT_EQ(DecodeTextBytes("Caf\xc3\xa9 5 \xe2\x82\xac"), u"Café 5 €"_qs);
    EXPECT_EQ(DecodeTextBytes("Caf\xe9 5 \x80 It\x92s"), u"Café 5 € It’s"_qs);
    // One invalid sequence makes the whole line Windows-1252: nothing is lost.
    EXPECT_EQ(DecodeTextBytes("\xc3\xa9\xe9"), u"Ã©é"_qs);
    EXPECT_EQ(DecodeTextBytes("\xef\xbb\xbftext"), "text");
    EXPECT_EQ(DecodeTextBytes("\xef\xbb\xbf"), "");
    EXPECT_EQ(DecodeTextBytes(""), "");
    EXPECT_EQ(DecodeWindows1252("\xb6\x81"), u"¶\u0081"_qs);

    // Decoded into the previous line's memory: a longer line before must
    // leave nothing behind, and characters beyond U+FFFF take two units.
    QString line = "a much longer line that came before";
    DecodeTextBytesInto(line, "\xf0\x9f\x8d\x8b lemon \xc3\xa9");
    EXPECT_EQ(line, QString::fromUtf8("\xf0\x9f\x8d\x8b lemon \xc3\xa9"));
    DecodeTextBytesInto(line, "cr\xe8me");
    EXPECT_EQ(line, u"crème"_qs);
}

} // namespace

namespace {

// Every line of the bytes, read from memory and from a file; both must agree.
QStringList ReadLines(const QByteArray &bytes, qsizetype *zeros = nullptr, qsizetype longest = 0)
{
    TextLineReader memory(bytes);
    memory.SetLongestLine(longest);
    QStringList lines;
    QString line;
    while (memory.Next(line))
        lines << line;
    EXPECT_TRUE(memory.AtEnd());
    EXPECT_EQ(memory.LineNumber(), lines.size());

    TestSupport::ScratchFolder dir;
    EXPECT_TRUE(TestSupport::WriteBytes(dir.File("lines.txt"), bytes));
    const ObjectNumber file = OpenFileToRead(NewObjectNumber, dir.File("lines.txt"));
    EXPECT_NE(file, 0);
    TextLineReader fromFile = TextLineReader::FromFile(file);
    fromFile.SetLongestLine(longest);
    QStringList fileLines;
    while (fromFile.Next(line))
        fileLines << line;
    CloseFile(file);
    EXPECT_EQ(fileLines, lines);
    EXPECT_EQ(fromFile.DroppedZeroBytes(), memory.DroppedZeroBytes());
    if (zeros)
        *zeros = memory.DroppedZeroBytes();
    return lines;
}

QByteArray Utf16(const QString &text, bool bigEndian)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        out += bigEndian ? char(u >> 8) : char(u & 0xFF);
        out += bigEndian ? char(u & 0xFF) : char(u >> 8);
    }
    return out;
}

} // namespace

TEST(TextLineReader, EveryLineEndAndDecoding)
{
    static const char raw[] = "\xEF\xBB\xBF" "caf\xC3\xA9\r\nna\xEFve\rx\ny\0z\r\n\r\nlast";
    qsizetype zeros = 0;
    EXPECT_EQ(ReadLines(QByteArray(raw, sizeof raw - 1), &zeros),
              QStringList({QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("na\xC3\xAFve"), "x", "yz", "", "last"}));
    EXPECT_EQ(zeros, 1);

    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"LF CR is one end, as CR LF", QByteArray("a\n\rb\n\r\n\rc\n\r"), {"a", "b", "", "c"}},
        // A CR LF file converted once more: the first line end decides.
        {"CR CR LF throughout is one end each", QByteArray("a\r\r\nb\r\r\n\r\r\nc\r\r\n"), {"a", "b", "", "c"}},
        {"CR CR LF after a CR LF is two ends", QByteArray("a\r\nb\r\r\nc"), {"a", "b", "", "c"}},
        {"CR CR after a CR LF is two ends", QByteArray("a\r\nb\r\rc"), {"a", "b", "", "c"}},
        {"zero bytes are dropped", QByteArray("Title: Almond\0Puff\n\0\0\n", 22), {"Title: AlmondPuff", ""}},
        {"last line without an end", QByteArray("one\r\ntwo"), {"one", "two"}},
        {"only a line end", QByteArray("\r\n"), {""}},
        {"empty", QByteArray(), {}},
        {"UTF-16 little-endian",
         "\xFF\xFE" + Utf16(u"Crème\r\n½ c\n\rlast"_qs, false), {u"Crème"_qs, u"½ c"_qs, "last"}},
        {"UTF-16 big-endian", "\xFE\xFF" + Utf16(u"€1\r2"_qs, true), {u"€1"_qs, "2"}},
        {"«ÿþ» beginning an 8-bit text", QByteArray("\xFF\xFE" "abc\n"), {u"ÿþabc"_qs}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadLines(c.bytes), c.lines) << c.name;
}

TEST(TextLineReader, LongLinesAndLineEndsAcrossReadChunks)
{
    // Lines and line-end pairs on both sides of the 1 MB chunk edge, a line
    // longer than several chunks, and a file of lines ending in CR alone.
    const qsizetype chunk = 1 << 20;
    for (qsizetype length : {chunk - 2, chunk - 1, chunk, 3 * chunk + 5}) {
        const QByteArray longLine(length, 'x');
        for (const char *end : {"\r\n", "\n\r", "\r", "\r\r\n"}) {
            const QStringList lines = ReadLines(longLine + end + "z" + end + longLine);
            ASSERT_EQ(lines.size(), 3) << length << end;
            EXPECT_EQ(lines[0].size(), length);
            EXPECT_EQ(lines[1], "z");
            EXPECT_EQ(lines[2].size(), length);
        }
    }
    QByteArray crOnly;
    for (int i = 0; i < 200000; ++i)
        crOnly += "line " + QByteArray::number(i) + '\r';
    const QStringList lines = ReadLines(crOnly);
    ASSERT_EQ(lines.size(), 200000);
    EXPECT_EQ(lines.last(), "line 199999");
    // A UTF-16 text longer than a chunk, its characters cut at the chunk edges.
    const QString text = QString(u"é½€"_qs).repeated(400000);
    EXPECT_EQ(ReadLines("\xFF\xFE" + Utf16(text + "\r\n" + text, false)), QStringList({text, text}));
}

TEST(TextLineReader, LineFarPastTheLongestIsCut)
{
    // Cut past three bytes a character (what the longest may take in
    // UTF-8, so never held longer): the first bytes as read, then
    // replacement characters beyond the longest, so the line stays too long
    // however it is trimmed; the lines after it are read whole and counted.
    const qsizetype longest = 1000;
    const qsizetype head = TextLineReader::CutLineHead;
    const QString filler(longest + 1, QChar(0xFFFD));
    const QByteArray huge(2 * (1 << 20) + 3, 'x'); // across read chunks
    const QByteArray most(3 * longest, 'y');
    QByteArray zeros = most;
    zeros.insert(10, QByteArray(5, '\0'));
    const QByteArray utf8 = "a" + QByteArray("\xC3\xA9").repeated(2 * longest);
    const struct {
        const char *name;
        QByteArray line;
        QString read; // what the first line is read as
        qsizetype zeros;
    } cases[] = {
        {"far past", huge, QString(head, u'x') + filler, 0},
        {"three bytes a character read whole", most, QString(most), 0},
        {"one byte more is cut", most + "y", QString(head, u'y') + filler, 0},
        {"zero bytes do not count", zeros, QString(most), 5},
        {"zero bytes dropped from the head too", zeros + "y", QString(head, u'y') + filler, 5},
        // The head ends inside «é»: that character goes, the rest stays UTF-8.
        {"UTF-8 character cut at the head", utf8,
         "a" + QString(u"\u00e9"_qs).repeated((head - 1) / 2) + filler, 0},
        {"short 8-bit line as ever", "caf\xE9", u"caf\u00e9"_qs, 0},
    };
    for (const auto &c : cases) {
        for (const char *end : {"\r\n", "\n\r", "\r", "\n", "\r\r\n"}) {
            SCOPED_TRACE(std::string(c.name) + " ended by " + QByteArray(end).toHex().toStdString());
            qsizetype zeros = 0;
            const QStringList lines = ReadLines(c.line + end + "next" + end + c.line, &zeros, longest);
            ASSERT_EQ(lines.size(), 3);
            EXPECT_EQ(lines[0], c.read);
            EXPECT_LE(lines[0].size(), 3 * longest);
            EXPECT_EQ(lines[1], "next");
            EXPECT_EQ(lines[2], c.read);
            EXPECT_EQ(zeros, 2 * c.zeros);
        }
    }

    // A UTF-16 file: counted in the UTF-8 it is turned into.
    const QString half = QString(u"\u00bd"_qs).repeated(2 * longest);
    EXPECT_EQ(ReadLines("\xFF\xFE" + Utf16(half + "\r\nnext\r\n", false), nullptr, longest),
              QStringList({half.left(head / 2) + filler, "next"}));
    // Numbers stay right after a cut line, and a line well within the
    // longest is read whole.
    const QByteArray three = "one\n" + huge + "\n" + most + "\n";
    TextLineReader reader(three);
    reader.SetLongestLine(longest);
    QString line;
    for (qsizetype number = 1; reader.Next(line); ++number)
        EXPECT_EQ(reader.LineNumber(), number);
    EXPECT_EQ(reader.LineNumber(), 3);
    EXPECT_EQ(line, QString(most));
}
