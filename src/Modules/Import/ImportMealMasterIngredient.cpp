#include "Modules/Import/Import.h"

QString ImportMealMasterIngredient(QStringView text)
{
    // Column 11 is the gap between measure and item. Some programs write the
    // measure column only as wide as a one-letter unit and start the item
    // in column 11 («  1 1/2 c flour», «      2   eggs»): a letter there
    // after a blank column 10 is the item's first.
    const bool narrowMeasure = text.size() > 10 && text[10] != u' ' && text[9] == u' ';
    const QStringView quantity = TrimBlanks(text.mid(0, 7));
    const QStringView measure = TrimBlanks(text.mid(7, 3));
    const QStringView item = TrimBlanks(text.mid(narrowMeasure ? 10 : 11));
    QString out;
    out.reserve(quantity.size() + measure.size() + item.size() + 2);
    AppendIngredientParts(out, quantity, measure, item);
    return out;
}
