#include "Modules/Import/Import.h"
#include "Toolkit/Text.h"
#include "Toolkit/TextCodec.h"

#include <QStringView>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ';
}

// Whether the line holds the marker, where each run of blanks inside the
// marker matches any run of one or more blanks. Exporters differ in how
// many blanks they put between the marker's words.
bool ContainsMarker(QStringView line, QStringView marker)
{
    const qsizetype n = line.size();
    const qsizetype m = marker.size();
    for (qsizetype start = 0; start < n; ++start) {
        if (line[start] != marker[0])
            continue;
        qsizetype i = start;
        qsizetype k = 0;
        while (k < m) {
            if (IsBlank(marker[k])) {
                if (i >= n || !IsBlank(line[i]))
                    break;
                while (k < m && IsBlank(marker[k]))
                    ++k;
                while (i < n && IsBlank(line[i]))
                    ++i;
            } else {
                if (i >= n || line[i] != marker[k])
                    break;
                ++i;
                ++k;
            }
        }
        if (k == m)
            return true;
    }
    return false;
}

bool IsRecipeStart(const QString &line)
{
    // Cheap test first: nearly every line lacks the word.
    const qsizetype word = line.indexOf(QLatin1StringView("Exported"));
    if (word < 0)
        return false;
    return ContainsMarker(line, u"*  Exported");
}

bool IsRecipeEnd(const QString &line)
{
    return line.contains(u'-') && ContainsMarker(line, u"- - - -");
}

// Where a position of a line without TABs falls once the line's control
// characters are dropped: each one dropped before it moves it left.
qsizetype CleanedPosition(const QString &line, qsizetype position)
{
    position = qMin(position, line.size());
    qsizetype dropped = 0;
    for (qsizetype i = 0; i < position; ++i)
        if (IsImportControlCharacter(line[i]))
            ++dropped;
    return position - dropped;
}

// The categories of a "Categories    :" line (from) or of a continuation
// line (from 0): two columns, the second starting 32 characters after the
// label's colon (columns, counted on the line as printed), at the same
// place on continuation lines.
// Exporters that separate the categories with a TAB are read by the TAB.
void AddCategoryColumns(QString &categories, const QString &line, qsizetype from, qsizetype columns)
{
    if (line.contains(u'\t')) {
        for (QStringView part : QStringView(line).sliced(from).tokenize(u'\t')) {
            QString text = part.toString();
            CleanImportLine(text);
            AddCategories(categories, text);
        }
        return;
    }
    QString text = line;
    CleanImportLine(text);
    const qsizetype start = CleanedPosition(line, from);
    const qsizetype cut = qBound(start, columns + 32, text.size());
    AddCategories(categories, QStringView(text).sliced(start, cut - start));
    AddCategories(categories, QStringView(text).sliced(cut));
}

// The text after a label found at 0-based index p.
QString AfterLabel(const QString &line, qsizetype p, qsizetype labelLength)
{
    return line.sliced(p + labelLength);
}

} // namespace

void ImportMasterCookFile(TextLineReader &reader, const ImportRecipeSink &store, ImportReadReport &report)
{
    static const QString recipeBy = QStringLiteral("Recipe By     :");
    static const QString servingSize = QStringLiteral("Serving Size  :");
    static const QString categoriesLabel = QStringLiteral("Categories    :");

    RecipeRecordType record;
    int stage = 0;
    qsizetype recipeLine = 0; // where the pending recipe began
    qsizetype categoryColumns = 0; // where the category columns start on the line
    QString raw;

    while (reader.Next(raw)) {
        // The categories read the line as it stands, TABs and all.
        if (stage == 4) {
            if (const qsizetype p = raw.indexOf(categoriesLabel); p >= 0) {
                const qsizetype labelEnd = p + categoriesLabel.size();
                // Control characters dropped from the line do not count as columns.
                categoryColumns = raw.contains(u'\t') ? labelEnd : CleanedPosition(raw, labelEnd);
                AddCategoryColumns(record.Categories, raw, labelEnd, categoryColumns);
                stage = 5;
                continue;
            }
        }
        QString l = raw;
        CleanImportLine(l);
        if (IsRecipeStart(l)) {
            // A new start ends a recipe that never reached its end line.
            if (stage >= 2)
                HandOverUnfinishedRecipe(record, recipeLine, store, report);
            record = RecipeRecordType();
            recipeLine = reader.LineNumber();
            stage = 1;
            continue;
        }
        switch (stage) {
        case 0:
            break;
        case 1:
            if (!l.isEmpty()) {
                record.Title = TrimSpaces(l);
                stage = 2;
            }
            break;
        case 2:
            if (const qsizetype p = l.indexOf(recipeBy); p >= 0) {
                record.Source = TrimSpaces(AfterLabel(l, p, recipeBy.size()));
                stage = 3;
            }
            break;
        case 3:
            if (const qsizetype p = l.indexOf(servingSize); p >= 0) {
                record.Serves = FormatInteger(ParseInteger(AfterLabel(l, p, servingSize.size())));
                stage = 4;
            }
            break;
        case 4:
            break;
        case 5:
            if (l.contains(QLatin1StringView("Amount")))
                stage = 6;
            else if (!TrimSpaces(l).isEmpty())
                AddCategoryColumns(record.Categories, raw, 0, categoryColumns);
            break;
        case 6:
            if (l.isEmpty())
                stage = 7;
            else if (!l.startsWith(u'-'))
                record.Ingredients += IngredientEntry(TrimSpaces(TakeLeftText(l, 8)),
                                                      TrimSpaces(TakeMidText(l, 11, 12)),
                                                      TrimSpaces(TakeTextFrom(l, 25)));
            break;
        case 7:
            if (IsRecipeEnd(l)) {
                HandOverImportedRecipe(record, recipeLine, store, report);
                stage = 0;
            } else {
                record.Instructions += ImportCRLFSpaceTrim(l);
                record.Instructions += u'\n';
            }
            break;
        }
    }
    if (stage >= 2)
        HandOverUnfinishedRecipe(record, recipeLine, store, report);
    ReportLineReading(reader, report);
}

void ImportMasterCookFile(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report)
{
    TextLineReader lines(bytes);
    ImportMasterCookFile(lines, store, report);
}
