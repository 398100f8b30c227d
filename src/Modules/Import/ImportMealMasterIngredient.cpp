#include "Modules/Import/Import.h"

namespace {

QStringView TrimBlanks(QStringView t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return t.sliced(b, e - b);
}

void AppendPart(QString &out, QStringView part)
{
    for (QChar c : part)
        if (c == u'~' || c == u'|') {
            out += ImportFieldText(part.toString());
            return;
        }
    out += part;
}

} // namespace

QString ImportMealMasterIngredient(QStringView text)
{
    // Column 11 is the gap between measure and item.
    const QStringView quantity = TrimBlanks(text.mid(0, 7));
    const QStringView measure = TrimBlanks(text.mid(7, 3));
    const QStringView item = TrimBlanks(text.mid(11));
    QString out;
    out.reserve(quantity.size() + measure.size() + item.size() + 2);
    AppendPart(out, quantity);
    out += u'~';
    AppendPart(out, measure);
    out += u'~';
    AppendPart(out, item);
    return out;
}
