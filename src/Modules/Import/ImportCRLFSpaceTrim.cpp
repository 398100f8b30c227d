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

void AddCategories(QString &categories, QStringView text)
{
    for (QStringView part : text.tokenize(u',')) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        if (!categories.isEmpty())
            categories += u',';
        categories += part;
    }
}

void AppendIngredientPart(QString &entry, QStringView part)
{
    for (QChar c : part) {
        if (c == u'~' || c == u'|') {
            entry += ImportFieldText(part.toString());
            return;
        }
    }
    entry += part;
}

void DropImportedRecipe(const RecipeRecordType &record, qsizetype startLine, ImportReadReport &report)
{
    ++report.skipped;
    if (record.Title.trimmed().isEmpty())
        report.warnings << QStringLiteral("Line %1: recipe without a title, skipped.").arg(startLine);
    else
        report.warnings << QStringLiteral("Line %1: recipe \"%2\" is incomplete, skipped.").arg(startLine).arg(record.Title);
}

void HandOverImportedRecipe(RecipeRecordType &record, qsizetype startLine, const ImportRecipeSink &store,
                            ImportReadReport &report)
{
    if (record.Title.trimmed().isEmpty()) {
        DropImportedRecipe(record, startLine, report);
    } else {
        store(record);
        ++report.recipes;
    }
    record = RecipeRecordType();
}
