#include "Modules/Generic/Generic.h"

QString TextToXML(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    t.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    t.replace(QChar(0x20AC), QLatin1String("&#128"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    t.remove(QLatin1Char('\r'));
    // Line breaks travel as the pilcrow so that formatting the XML tree
    // cannot change them.
    t.replace(QLatin1Char('\n'), QChar(0x00B6));
    return t;
}
