#include "Modules/Generic/Generic.h"

QString StringMixedCase(const QString &text, QChar separator)
{
    QString t = text;
    for (QChar &c : t)
        c = c.toLower();
    // Only ASCII letters are raised: accented letters after a separator stay
    // lower case, as they always have.
    QChar previous = separator;
    for (QChar &c : t) {
        const QChar here = c;
        if (previous == separator && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = c.toUpper();
        previous = here;
    }
    return t;
}
