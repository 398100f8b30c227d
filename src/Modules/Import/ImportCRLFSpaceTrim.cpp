#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Toolkit/Text.h"

namespace {

// How far past the store's longest field a field grows before it is cut:
// a field cut sooner might have been trimmed back within the limit.
constexpr qsizetype FieldCutMargin = 1024;
constexpr QChar CutFieldFiller(0xFFFD);
// What a cut field becomes: one ingredient entry (so it is a well-formed
// Ingredients text too) whose item is filler longer than the store keeps.
constexpr qsizetype CutFieldLength = MaximumFieldLength + 4;

} // namespace

void AppendFieldText(QString &field, QStringView text)
{
    if (IsCutFieldText(field))
        return;
    if (field.size() + text.size() <= MaximumFieldLength + FieldCutMargin) {
        field += text;
        return;
    }
    field.resize(0);
    field.reserve(CutFieldLength);
    field += u"~~";
    field.resize(CutFieldLength - 1, CutFieldFiller);
    field += u'|';
}

void AppendFieldText(QString &field, const QString &text)
{
    if (field.size() + text.size() <= MaximumFieldLength + FieldCutMargin && !IsCutFieldText(field))
        field += text;
    else
        AppendFieldText(field, QStringView(text));
}

bool IsCutFieldText(const QString &field)
{
    return field.size() == CutFieldLength && field[2] == CutFieldFiller && field[CutFieldLength - 2] == CutFieldFiller
           && field.startsWith(u"~~") && field.endsWith(u'|');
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

QString TitleInWarning(const QString &title)
{
    constexpr qsizetype Shown = 200;
    if (title.size() <= Shown)
        return title;
    // Never half a character outside the basic plane.
    return title.left(title[Shown - 1].isHighSurrogate() ? Shown - 1 : Shown);
}

void DropImportedRecipe(const RecipeRecordType &record, qsizetype startLine, ImportReadReport &report)
{
    ++report.skipped;
    if (record.Title.trimmed().isEmpty())
        report.Warn(QStringLiteral("Line %1: recipe without a title, skipped.").arg(startLine));
    else
        report.Warn(QStringLiteral("Line %1: recipe \"%2\" is incomplete, skipped.").arg(startLine).arg(TitleInWarning(record.Title)));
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
    const QString title = TitleInWarning(record.Title);
    HandOverWithWarning(record, QStringLiteral("\"%1\" at line %2").arg(title).arg(startLine),
                        QStringLiteral("Line %1: recipe \"%2\" has no end line").arg(startLine).arg(title)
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
