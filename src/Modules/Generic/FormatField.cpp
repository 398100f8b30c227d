#include "Modules/Generic/Generic.h"

QString FormatField(const QString &label, int width)
{
    const qsizetype d = width - label.size();
    if (d >= 2)
        return label + QLatin1String(": ") + QString(d, QLatin1Char(' '));
    return label + QLatin1String(": ");
}
