#include "Modules/Generic/Generic.h"

QString KillQuote(const QString &text)
{
    // Non-overlapping, left to right: "'''" becomes "''".
    QString out = text;
    out.replace(QLatin1String("''"), QLatin1String("'"));
    return out;
}
