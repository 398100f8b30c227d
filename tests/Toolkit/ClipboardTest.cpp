#include "Toolkit/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(Base64, KnownTextsBothWays)
{
    struct Case {
        QByteArray plain, coded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {QByteArray("\xfb\xff\xbf", 3), "+/+/"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeBase64(c.plain), c.coded) << c.plain.toStdString();
        EXPECT_EQ(DecodeBase64(QByteArrayView(c.coded)), c.plain) << c.coded.toStdString();
        EXPECT_EQ(DecodeBase64(QString::fromLatin1(c.coded)), c.plain) << c.coded.toStdString();
    }
}

TEST(Base64, RoundTripOfEveryByte)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes.append(char(i * 7 % 256));
    for (qsizetype n : {1, 2, 3, 254, 1000}) {
        const QByteArray part = bytes.left(n);
        EXPECT_EQ(DecodeBase64(QByteArrayView(EncodeBase64(part))), part) << n;
    }
}

TEST(Base64, DecodingSkipsWhatIsNotCode)
{
    struct Case {
        QString text;
        QByteArray plain;
    } cases[] = {
        {"Zm9v\r\nYmFy", "foobar"},
        {" Zm 9v\tYm\fFy\v ", "foobar"},
        {u"Zm9v\u00A0YmFy\u2028"_qs, "foobar"},      // Unicode blanks too
        {"Zm9vYmFy!*", "foobar"},
        {"-_-_", QByteArray("\xfb\xff\xbf", 3)},      // URL-safe alphabet
        {"Zm9vYg", "foo"},                            // a shorter tail is ignored
        {"Zm9vY", "foo"},
        {"Zg==Zm8=", "ffo"},                          // padding ends its own group only
        {"Zg", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeBase64(QStringView(c.text)), c.plain) << c.text.toStdString();
}

TEST(Base64, NeverWritesPastTheDestination)
{
    const QByteArray coded = "Zm9vYmFy"; // foobar
    char buffer[8];
    for (int size = 0; size <= 6; ++size) {
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(DecodeBase64(QByteArrayView(coded), coded.size(), buffer, size), size);
        EXPECT_EQ(QByteArray(buffer, size), QByteArray("foobar").left(size));
        EXPECT_EQ(buffer[size], '#') << size;
    }
    // Only the first length characters count.
    EXPECT_EQ(DecodeBase64(QString("Zm9vYmFy"), 4, buffer, 8), 3);

    // Encoding needs 4 characters for every started group of 3 bytes.
    char out[8];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(EncodeBase64("foob", 4, out, 7), 0);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(EncodeBase64("foob", 4, out, 8), 8);
    EXPECT_EQ(QByteArray(out, 8), "Zm9vYg==");
    EXPECT_EQ(EncodeBase64("foob", 0, out, 8), 0);
}

TEST(Clipboard, SetsTheText)
{
    ASSERT_NE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()), nullptr);
    SetClipboardText(u"2 cups flour — sifted"_qs);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"2 cups flour — sifted"_qs);
    SetClipboardText("");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

} // namespace
