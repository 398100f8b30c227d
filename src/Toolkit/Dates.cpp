#include "Toolkit/Dates.h"

#include <QDateTime>

#include <mutex>

namespace {

std::mutex clockMutex;
std::function<qint64()> testClock;

struct DateParts {
    int year, month, day, hour, minute, second;
};

qint64 FloorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Civil date of a day count from 1970-01-01 (proleptic Gregorian calendar).
DateParts Split(qint64 date)
{
    const qint64 days = FloorDiv(date, 86400);
    const qint64 secs = date - days * 86400;
    const qint64 z = days + 719468;
    const qint64 era = FloorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const int year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day, int(secs / 3600), int(secs / 60 % 60), int(secs % 60)};
}

void AppendPadded(QString &out, int value, int width)
{
    out += QString::number(value).rightJustified(width, u'0');
}

} // namespace

qint64 GetCurrentDate()
{
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        if (testClock)
            return testClock();
    }
    const QDateTime now = QDateTime::currentDateTime();
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

void SetClockForTests(std::function<qint64()> now)
{
    std::lock_guard<std::mutex> lock(clockMutex);
    testClock = std::move(now);
}

QString FormatDateText(const QString &mask, qint64 date)
{
    const DateParts p = Split(date);
    struct Token {
        QStringView text;
        int value;
        int width;
    };
    // "%yyyy" before "%yy": the longer token wins.
    const Token tokens[] = {
        {u"%yyyy", p.year, 4}, {u"%yy", p.year % 100, 2}, {u"%mm", p.month, 2}, {u"%dd", p.day, 2},
        {u"%hh", p.hour, 2},   {u"%ii", p.minute, 2},     {u"%ss", p.second, 2},
    };
    QString out;
    out.reserve(mask.size() + 8);
    const QStringView m(mask);
    for (qsizetype i = 0; i < m.size();) {
        bool matched = false;
        if (m[i] == u'%') {
            for (const Token &t : tokens) {
                if (m.sliced(i).startsWith(t.text)) {
                    AppendPadded(out, t.value, t.width);
                    i += t.text.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched)
            out += m[i++];
    }
    return out;
}

int GetDateYear(qint64 date) { return Split(date).year; }
int GetDateMonth(qint64 date) { return Split(date).month; }
int GetDateDay(qint64 date) { return Split(date).day; }
int GetDateHour(qint64 date) { return Split(date).hour; }
int GetDateMinute(qint64 date) { return Split(date).minute; }
int GetDateSecond(qint64 date) { return Split(date).second; }

int GetDateWeekday(qint64 date)
{
    // 1970-01-01 was a Thursday.
    const qint64 d = FloorDiv(date, 86400) + 4;
    return int(d - FloorDiv(d, 7) * 7);
}
