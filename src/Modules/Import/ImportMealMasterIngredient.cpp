#include "Modules/Import/Import.h"

QString ImportMealMasterIngredient(QStringView text)
{
    // Column 11 is the gap between measure and item.
    const QStringView quantity = TrimBlanks(text.mid(0, 7));
    const QStringView measure = TrimBlanks(text.mid(7, 3));
    const QStringView item = TrimBlanks(text.mid(11));
    QString out;
    out.reserve(quantity.size() + measure.size() + item.size() + 2);
    AppendIngredientParts(out, quantity, measure, item);
    return out;
}
