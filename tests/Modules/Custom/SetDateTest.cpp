// The clock's title text.
#include "Modules/Custom/Custom.h"
#include "SkilletBinder_MyDeclarations.h"
#include "TestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

qint64 DateValue(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC).toSecsSinceEpoch();
}

class ClockTitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
    }
    void TearDown() override { ResetGlobals(); }
};

TEST_F(ClockTitleTest, TwelveAndTwentyFourHourForms)
{
    struct Case {
        qint64 date;
        const char *title;
    };
    const Case cases[] = {
        {DateValue(2013, 2, 24, 16, 5, 9),
         "Skillet Binder v1.40b, Date: Sunday 24 February 2013, Time: (12)  4:05:09 PM,  (24)  16:05:09"},
        {DateValue(2013, 2, 24, 0, 0, 7),
         "Skillet Binder v1.40b, Date: Sunday 24 February 2013, Time: (12)  12:00:07 AM,  (24)  00:00:07"},
        {DateValue(2013, 2, 24, 12, 30, 0),
         "Skillet Binder v1.40b, Date: Sunday 24 February 2013, Time: (12)  12:30:00 PM,  (24)  12:30:00"},
        {DateValue(2013, 2, 24, 11, 59, 59),
         "Skillet Binder v1.40b, Date: Sunday 24 February 2013, Time: (12)  11:59:59 AM,  (24)  11:59:59"},
        {DateValue(2013, 2, 24, 13, 0, 0),
         "Skillet Binder v1.40b, Date: Sunday 24 February 2013, Time: (12)  1:00:00 PM,  (24)  13:00:00"},
        {DateValue(2013, 3, 1, 9, 8, 7),
         "Skillet Binder v1.40b, Date: Friday 1 March 2013, Time: (12)  9:08:07 AM,  (24)  09:08:07"},
        {DateValue(2000, 12, 31, 23, 59, 59),
         "Skillet Binder v1.40b, Date: Sunday 31 December 2000, Time: (12)  11:59:59 PM,  (24)  23:59:59"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClockTitle(c.date), QString(c.title));
}

} // namespace
