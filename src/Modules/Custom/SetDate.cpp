#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {
constexpr int ClockTimer = 624;
}

int SetDate(int window)
{
    SetTitle(window, "Skillet Binder v1.40b,  " + LongDateText(GetCurrentDate()));
    return 0;
}

QString ClockTitle(qint64 d)
{
    const int hour = GetDateHour(d);
    int h12 = hour % 12;
    if (h12 == 0)
        h12 = 12;
    const QString suffix = hour > 11 ? " PM" : " AM";
    const QString time = "(12)  " + QString::number(h12) + ":" + PadTextLeft(QString::number(GetDateMinute(d)), 2, '0')
                         + ":" + PadTextLeft(QString::number(GetDateSecond(d)), 2, '0') + suffix + ",  " + "(24)  "
                         + FormatDateText("%hh:%ii:%ss", d);
    return "Skillet Binder v1.40b, Date: " + LongDateText(d) + ", Time: " + time;
}

int AsyncTimer(int identifier)
{
    if (identifier == ClockTimer)
        SetTitle(MainWindow, ClockTitle(GetCurrentDate()));
    return 0;
}

void StartClock()
{
    StartWindowTimer(MainWindow, ClockTimer, 1000, [] { AsyncTimer(ClockTimer); });
}

void StopClock()
{
    StopWindowTimer(MainWindow, ClockTimer);
}
