#include "Modules/Generic/Generic.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dates.h"

QString LongDateText(qint64 date)
{
    return DayNames.value(GetDateWeekday(date)) + " " + QString::number(GetDateDay(date)) + " "
           + MonthNames.value(GetDateMonth(date) - 1) + " " + QString::number(GetDateYear(date));
}
