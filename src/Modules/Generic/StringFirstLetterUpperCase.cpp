#include "Modules/Generic/Generic.h"

QString FirstLetterUpperCaseText(const QString &text)
{
    QString t = text;
    bool wordStart = true;
    for (QChar &c : t) {
        if (wordStart)
            c = c.toUpper();
        wordStart = (c == QLatin1Char(' '));
    }
    return t;
}
