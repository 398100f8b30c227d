#include "Modules/Import/Import.h"

namespace {

bool IsAmountCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'.' || u == u'/' || u == u'-' || u == u',' || IsFractionCharacter(c);
}

bool IsNumberCharacter(QChar c)
{
    return (c.unicode() >= u'0' && c.unicode() <= u'9') || IsFractionCharacter(c);
}

} // namespace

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

bool FitsMealMasterStandardColumns(QStringView text)
{
    return text.size() <= 10 || text[10] == u' ' || text[9] == u' ';
}

qsizetype MealMasterAmountEnd(QStringView text, qsizetype *start)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    const qsizetype first = i;
    bool number = false;
    qsizetype end = i;
    while (i < n && IsAmountCharacter(text[i])) {
        for (; i < n && IsAmountCharacter(text[i]); ++i)
            number = number || IsNumberCharacter(text[i]);
        end = i;
        // One blank inside («1 1/2»), never two: the measure may be empty.
        if (i + 1 < n && text[i] == u' ' && IsAmountCharacter(text[i + 1]))
            ++i;
    }
    // «-boiling», «2-inch»: the start of an item, no amount.
    if (!number || (end < n && text[end] != u' '))
        return 0;
    if (start)
        *start = first;
    return end;
}

QString ImportMealMasterIngredient(QStringView text, qsizetype amountWidth)
{
    const qsizetype n = text.size();
    const qsizetype w = amountWidth;
    const QStringView quantity = TrimBlanks(text.mid(0, w));
    QStringView measure, item;
    qsizetype first = w;
    while (first < n && text[first] == u' ')
        ++first;
    if (quantity.isEmpty() && first < n && text[first] == u'-') {
        // A continuation line, wherever it starts: the item, to be joined.
        item = TrimBlanks(text.sliced(first));
    } else if (n > w + 3 && text[w + 3] != u' ') {
        if (text[w + 2] == u' ') {
            // A measure column one letter wide.
            measure = TrimBlanks(text.mid(w, 3));
            item = TrimBlanks(text.sliced(w + 3));
        } else {
            // A unit typed in full («tbsp», «large», «pkg.») runs on to
            // the next blank.
            qsizetype e = w + 3;
            while (e < n && text[e] != u' ')
                ++e;
            measure = TrimBlanks(text.sliced(w, e - w));
            item = TrimBlanks(text.sliced(e));
        }
    } else {
        measure = TrimBlanks(text.mid(w, 3));
        item = TrimBlanks(text.mid(w + 4));
    }
    QString out;
    out.reserve(quantity.size() + measure.size() + item.size() + 2);
    AppendIngredientParts(out, quantity, measure, item);
    return out;
}
