#include "Modules/Import/Import.h"

QString ImportNowYoureCookingIngredient(QStringView line)
{
    const qsizetype n = line.size();
    // The quantity: blanks, digits, the punctuation coded below the digits
    // ("/", ".", "-") and fraction characters («½»), up to the end of the
    // line if need be.
    qsizetype pos = 0;
    while (pos < n && (line[pos].unicode() <= u'9' || IsFractionCharacter(line[pos])))
        ++pos;
    const QStringView rawQuantity = line.first(pos);
    const QStringView quantity = TrimBlanks(rawQuantity);

    // Two blanks after the quantity, an item starting with "A" or no
    // quantity at all: the line has no measure word.
    QStringView measure;
    const bool noMeasure = quantity.isEmpty() || rawQuantity.endsWith(u"  ") || (pos < n && line[pos] == u'A');
    if (!noMeasure) {
        const qsizetype b = line.indexOf(u' ', pos);
        if (b >= 0) {
            measure = line.sliced(pos, b - pos);
            pos = b;
        }
    }
    const QStringView item = TrimBlanks(line.sliced(pos));

    QString out;
    out.reserve(quantity.size() + measure.size() + item.size() + 2);
    AppendIngredientParts(out, quantity, measure, item);
    return out;
}
