#include "SkilletBinder_Images.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSize>

#include <gtest/gtest.h>

namespace {

QSize ExpectedSize(int number)
{
    static const QSet<int> large = {16, 17, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35};
    if (number == 34 || number == 40 || number == 89 || number == 93)
        return {155, 255};
    if (number == 48)
        return {320, 80};
    if (large.contains(number) || (number >= 41 && number <= 90 && number != 59 && number != 82))
        return {32, 32};
    return {16, 16};
}

TEST(BuiltInImages, EveryNumberDecodesAtItsSize)
{
    for (int number = 1; number <= 96; ++number) {
        if (number == 91 || number == 92)
            continue;
        const QByteArray bytes = BuiltInImageData(number);
        const QImage image = QImage::fromData(bytes);
        ASSERT_FALSE(image.isNull()) << "image " << number;
        EXPECT_EQ(image.size(), ExpectedSize(number)) << "image " << number;
        // Icons keep a transparent background; the placeholders and the logo
        // fill their whole area.
        if (image.width() <= 32)
            EXPECT_TRUE(image.hasAlphaChannel()) << "image " << number;
        // The placeholders are JPEG pictures, as the recipe photos they stand in for.
        if (image.size() == QSize(155, 255))
            EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << "image " << number;
    }
}

TEST(BuiltInImages, SharedNumbersGiveIdenticalBytesOthersDiffer)
{
    const QList<QList<int>> groups = {
        {21, 37},
        {23, 39, 82, 94},
        {24, 65},
        {26, 42, 50, 56, 62, 66, 70, 74, 78, 85},
        {27, 44, 53},
        {29, 45, 54},
        {31, 49, 69},
        {32, 60, 71},
        {33, 46, 51, 58, 63, 67, 80, 88},
        {34, 40, 89},
        {35, 47, 52, 57, 64, 68, 72, 76, 81, 90},
        {41, 55, 73},
        {79, 86},
    };
    QSet<int> repeats;
    for (const auto &group : groups) {
        const QByteArray first = BuiltInImageData(group.first());
        ASSERT_FALSE(first.isEmpty());
        for (int number : group.mid(1)) {
            EXPECT_EQ(BuiltInImageData(number), first) << number << " vs " << group.first();
            repeats.insert(number);
        }
    }
    // Pictures outside those groups are all different from each other, so
    // no window shows a wrong picture by a mix-up in the number table.
    QHash<QByteArray, int> seen;
    for (int number = 1; number <= 96; ++number) {
        if (number == 91 || number == 92 || repeats.contains(number))
            continue;
        const QByteArray bytes = BuiltInImageData(number);
        EXPECT_FALSE(seen.contains(bytes)) << number << " equals " << seen.value(bytes);
        seen.insert(bytes, number);
    }
}

TEST(BuiltInImages, NumbersNotBuiltInAreEmpty)
{
    for (int number : {-1, 0, 91, 92, 97, 1000})
        EXPECT_TRUE(BuiltInImageData(number).isEmpty()) << number;
}

// Writes a contact sheet of every built-in image for a visual check; runs
// only when SB_WRITE_IMAGE_PREVIEW names the file to write.
TEST(BuiltInImages, ContactSheet)
{
    const QString out = qEnvironmentVariable("SB_WRITE_IMAGE_PREVIEW");
    if (out.isEmpty())
        GTEST_SKIP() << "set SB_WRITE_IMAGE_PREVIEW to a file name to write the sheet";

    const int columns = 8, cellW = 130, cellH = 78;
    QList<int> icons, pictures;
    for (int number = 1; number <= 96; ++number) {
        const QImage image = QImage::fromData(BuiltInImageData(number));
        if (image.isNull())
            continue;
        (image.width() > 32 ? pictures : icons) << number;
    }
    const int iconRows = int((icons.size() + columns - 1) / columns);
    QImage sheet(columns * cellW, iconRows * cellH + 300, QImage::Format_RGB32);
    sheet.fill(QColor(0xbf, 0xbf, 0xbf));
    QPainter p(&sheet);
    p.setFont(QFont("DejaVu Sans", 9));
    for (int i = 0; i < icons.size(); ++i) {
        const int x = (i % columns) * cellW, y = (i / columns) * cellH;
        const QImage image = QImage::fromData(BuiltInImageData(icons[i]));
        p.setPen(Qt::black);
        p.drawText(x + 4, y + 14, QString::number(icons[i]));
        p.drawImage(x + 4, y + 22, image);
        p.drawImage(QRect(x + 50, y + 6, 64, 64), image.scaled(64, 64));
        p.setPen(QColor(0x99, 0x99, 0x99));
        p.drawRect(x, y, cellW - 1, cellH - 1);
    }
    int x = 4;
    for (int number : pictures) {
        const QImage image = QImage::fromData(BuiltInImageData(number));
        p.setPen(Qt::black);
        p.drawText(x, iconRows * cellH + 16, QString::number(number));
        p.drawImage(x, iconRows * cellH + 24, image);
        x += image.width() + 12;
    }
    p.end();
    ASSERT_TRUE(sheet.save(out));
}

} // namespace
