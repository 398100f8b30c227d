#include <QStringList>
#include "Toolkit/TextCodec.h"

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

TEST(TextLineReader, EveryLineEndAndDecoding)
{
    static const char raw[] = "\xEF\xBB\xBF" "caf\xC3\xA9\r\nna\xEFve\rx\ny\0z\r\n\r\nlast";
    const QByteArray bytes(raw, sizeof raw - 1);
    TextLineReader reader(bytes);
    QStringList lines;
    QString line;
    while (reader.Next(line))
        lines << line;
    EXPECT_EQ(lines, QStringList({QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("na\xC3\xAFve"), "x", "y", "z", "",
                                  "last"}));
    EXPECT_EQ(reader.LineNumber(), 7);
    EXPECT_TRUE(reader.AtEnd());
}
