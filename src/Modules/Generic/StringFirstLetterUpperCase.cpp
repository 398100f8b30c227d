#include "Modules/Generic/Generic.h"
#include "Toolkit/Gadgets.h"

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

void StringFirstLetterUpperCase(int gadget)
{
    const QString text = GetGadgetText(gadget);
    if (text.isEmpty())
        return;
    int start = 0, end = 0;
    GetEditSelection(gadget, &start, &end);
    if (start != end)
        return; // the user is selecting: leave the text alone
    const QString cased = FirstLetterUpperCaseText(text);
    if (cased == text)
        return;
    SetGadgetText(gadget, cased);
    SetEditSelection(gadget, start, start);
}
