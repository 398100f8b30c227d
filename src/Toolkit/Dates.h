#pragma once
// Date values: seconds since 1970-01-01 00:00 counted in local time, that is
// the local wall-clock date and time encoded as if they were UTC. Breaking a
// value into parts therefore needs no time zone.
#include <QString>

#include <functional>

qint64 GetCurrentDate();
// Replaces the clock GetCurrentDate reads (it gives date values); nullptr
// restores the real clock.
void SetClockForTests(std::function<qint64()> now);

// "%yyyy", "%yy", "%mm", "%dd", "%hh", "%ii" (minutes) and "%ss" become the
// zero-padded parts of the date; everything else is copied.
QString FormatDateText(const QString &mask, qint64 date);

int GetDateYear(qint64 date);
int GetDateMonth(qint64 date);   // 1..12
int GetDateDay(qint64 date);     // 1..31
int GetDateWeekday(qint64 date); // 0 Sunday .. 6 Saturday
int GetDateHour(qint64 date);    // 0..23
int GetDateMinute(qint64 date);
int GetDateSecond(qint64 date);
