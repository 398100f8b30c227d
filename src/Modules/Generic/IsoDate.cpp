#include "Modules/Generic/Generic.h"

#include <QStringList>

QString IsoDate(const QString &date, const QString &mode)
{
    if (date.isEmpty())
        return {};
    QString from, to;
    if (mode == QLatin1String("Normal")) {
        from = "-";
        to = "/";
    } else if (mode == QLatin1String("Reverse")) {
        from = "/";
        to = "-";
    } else {
        return {};
    }
    // Fields are taken as they stand; a missing one is empty.
    const QStringList f = date.split(from);
    auto field = [&](int k) { return k <= f.size() ? f.at(k - 1) : QString(); };
    return field(3) + to + field(2) + to + field(1);
}
