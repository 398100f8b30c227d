#include "Modules/Import/Import.h"
#include "Toolkit/Text.h"

QString ImportCRLFSpaceTrim(const QString &text)
{
    QString t = TrimSpaces(text);
    t = TrimCharacter(t, QChar('\r'));
    t = TrimCharacter(t, QChar('\n'));
    t = TrimCharacter(t, QChar('\r'));
    return TrimSpaces(t);
}

QString ImportFieldText(const QString &text)
{
    if (!text.contains(QLatin1Char('~')) && !text.contains(QLatin1Char('|')))
        return text;
    QString t = text;
    t.replace(QLatin1Char('~'), QLatin1Char('-'));
    t.replace(QLatin1Char('|'), QLatin1Char('/'));
    return t;
}

QString IngredientEntry(const QString &quantity, const QString &measure, const QString &item)
{
    return ImportFieldText(quantity) + QLatin1Char('~') + ImportFieldText(measure) + QLatin1Char('~')
           + ImportFieldText(item) + QLatin1Char('|');
}
