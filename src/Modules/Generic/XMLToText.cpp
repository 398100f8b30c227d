#include "Modules/Generic/Generic.h"

QString XMLToText(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&apos;"), QLatin1String("'"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&#128"), QString(QChar(0x20AC)));
    t.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // Last, so that an escaped entity such as "&amp;lt;" stays the text "&lt;".
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    t.remove(QLatin1Char('\n'));
    qsizetype b = 0, e = t.size();
    while (b < e && t.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && t.at(e - 1) == QLatin1Char(' '))
        --e;
    return t.mid(b, e - b);
}
