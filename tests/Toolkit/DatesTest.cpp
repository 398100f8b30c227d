#include "Toolkit/Dates.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The date value of a local wall-clock time.
qint64 DateValue(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc()).toSecsSinceEpoch();
}

class Dates : public ::testing::Test {
protected:
    void TearDown() override { SetClockForTests(nullptr); }
};

TEST_F(Dates, PartsOfADate)
{
    struct Case {
        qint64 date;
        int year, month, day, weekday, hour, minute, second;
    } cases[] = {
        {0, 1970, 1, 1, 4, 0, 0, 0},
        {DateValue(2024, 2, 29, 23, 59, 58), 2024, 2, 29, 4, 23, 59, 58},
        {DateValue(2023, 12, 31, 0, 0, 1), 2023, 12, 31, 0, 0, 0, 1},
        {DateValue(2000, 3, 1, 12, 5, 9), 2000, 3, 1, 3, 12, 5, 9},
        {DateValue(1969, 12, 31, 23, 0, 0), 1969, 12, 31, 3, 23, 0, 0},
        {DateValue(2100, 3, 1), 2100, 3, 1, 1, 0, 0, 0},
        {DateValue(2038, 1, 19, 3, 14, 8) + 1, 2038, 1, 19, 2, 3, 14, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(GetDateYear(c.date), c.year);
        EXPECT_EQ(GetDateMonth(c.date), c.month);
        EXPECT_EQ(GetDateDay(c.date), c.day);
        EXPECT_EQ(GetDateWeekday(c.date), c.weekday);
        EXPECT_EQ(GetDateHour(c.date), c.hour);
        EXPECT_EQ(GetDateMinute(c.date), c.minute);
        EXPECT_EQ(GetDateSecond(c.date), c.second);
    }
}

TEST_F(Dates, FormatMasks)
{
    const qint64 d = DateValue(2005, 7, 4, 9, 3, 7);
    struct Case {
        QString mask, text;
    } cases[] = {
        {"%dd/%mm/%yyyy", "04/07/2005"},
        {"%hh:%ii:%ss", "09:03:07"},
        {"%yy-%yyyy", "05-2005"},
        {"100% done %x %", "100% done %x %"},
        {"%%dd", "%04"},
        {"%YYYY", "%YYYY"}, // tokens are lower case
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateText(c.mask, d), c.text) << c.mask.toStdString();
    EXPECT_EQ(FormatDateText("%yyyy%yy", DateValue(987, 1, 1)), "098787");
}

TEST_F(Dates, InjectedClock)
{
    const qint64 fixed = DateValue(2024, 1, 7, 18, 30, 0); // a Sunday
    SetClockForTests([fixed] { return fixed; });
    EXPECT_EQ(GetCurrentDate(), fixed);
    EXPECT_EQ(GetDateWeekday(GetCurrentDate()), 0);
    EXPECT_EQ(FormatDateText("%dd/%mm/%yyyy", GetCurrentDate()), "07/01/2024");
}

TEST_F(Dates, RealClockGivesLocalWallClock)
{
    SetClockForTests([] { return qint64(5); });
    SetClockForTests(nullptr);
    const QDateTime before = QDateTime::currentDateTime();
    const qint64 now = GetCurrentDate();
    const QDateTime after = QDateTime::currentDateTime();
    const auto local = [](const QDateTime &t) {
        return DateValue(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                         t.time().second());
    };
    EXPECT_GE(now, local(before));
    EXPECT_LE(now, local(after));
}

} // namespace
