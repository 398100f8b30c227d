#include "Modules/Generic/Generic.h"

QString RepQuote(const QString &text)
{
    if (!text.contains(QLatin1Char('\'')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}
