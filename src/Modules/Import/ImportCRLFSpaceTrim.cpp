#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Toolkit/Text.h"

namespace {

// How far past the store's longest field a field grows before it is cut:
// a field cut sooner might have been trimmed back within the limit. A cut
// field keeps this many characters as read, then the filler.
constexpr qsizetype FieldCutMargin = 1024;
// One more than any field grown by appending reaches.
constexpr qsizetype CutFieldLength = MaximumFieldLength + FieldCutMargin + 1;
constexpr QChar CutFieldFiller(0xFFFD);

} // namespace

void AppendFieldText(QString &field, QStringView text)
{
    if (field.size() + text.size() < CutFieldLength) {
        field += text;
        return;
    }
    if (IsCutFieldText(field))
        return;
    // The filler alone is longer than the store keeps.
    field.truncate(qMin(field.size(), FieldCutMargin));
    field.resize(CutFieldLength, CutFieldFiller);
}

bool IsCutFieldText(const QString &field)
{
    return field.size() == CutFieldLength && field.endsWith(CutFieldFiller)
           && field[FieldCutMargin] == CutFieldFiller;
}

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
            AppendFieldText(categories, u",");
        AppendFieldText(categories, part);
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
        report.Warn(QStringLiteral("Line %1: recipe without a title, skipped.").arg(startLine));
    else
        report.Warn(QStringLiteral("Line %1: recipe \"%2\" is incomplete, skipped.").arg(startLine).arg(record.Title));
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

bool HasMoreThanTitle(const RecipeRecordType &record)
{
    return !record.Categories.isEmpty() || !record.Serves.isEmpty() || !record.Source.isEmpty()
           || !record.Ingredients.isEmpty() || !record.Instructions.isEmpty();
}

void HandOverUnfinishedRecipe(RecipeRecordType &record, qsizetype startLine, const ImportRecipeSink &store,
                              ImportReadReport &report)
{
    if (record.Title.trimmed().isEmpty() || !HasMoreThanTitle(record)) {
        DropImportedRecipe(record, startLine, report);
        record = RecipeRecordType();
        return;
    }
    HandOverWithWarning(record, QStringLiteral("\"%1\" at line %2").arg(record.Title).arg(startLine),
                        QStringLiteral("Line %1: recipe \"%2\" has no end line").arg(startLine).arg(record.Title)
                            + StoredAsReadEnding,
                        store, report);
}

void HandOverWithWarning(RecipeRecordType &record, const QString &which, const QString &warning,
                         const ImportRecipeSink &store, ImportReadReport &report)
{
    const qsizetype logged = report.warnings.size();
    report.Warn(warning);
    if (report.unfinished++ == 0)
        report.firstUnfinished = which;
    report.handingOverUnfinished = which;
    report.handingOverWarning = report.warnings.size() > logged ? logged : -1;
    store(record);
    ++report.recipes;
    report.handingOverUnfinished.clear();
    report.handingOverWarning = -1;
    record = RecipeRecordType();
}

void ReportLineReading(const TextLineReader &lines, ImportReadReport &report)
{
    if (const qsizetype zeros = lines.DroppedZeroBytes(); zeros > 0)
        report.Warn(QStringLiteral("Zero bytes dropped from the file's lines: %1.").arg(zeros));
}

void CleanImportLine(QString &line)
{
    if (!NeedsImportLineCleaning(line))
        return;
    QString out;
    out.reserve(line.size() + 16);
    for (QChar c : std::as_const(line)) {
        if (c == u'\t') {
            do
                out += u' ';
            while (out.size() % 8 != 0);
        } else if (!IsImportControlCharacter(c)) {
            out += c;
        }
    }
    line = out;
}
