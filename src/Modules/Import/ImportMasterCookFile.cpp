#include "Modules/Import/Import.h"
#include "Toolkit/Text.h"
#include "Toolkit/TextCodec.h"

#include <QStringList>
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
    // Cheap tests first: nearly every line lacks the asterisk. Exporters and
    // hand edits write the marker in capitals too.
    if (!line.contains(u'*') || line.indexOf(QLatin1StringView("Exported"), 0, Qt::CaseInsensitive) < 0)
        return false;
    return ContainsMarker(line.toUpper(), u"*  EXPORTED");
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

// Whether a line has the shape of the ingredient table: a quantity in
// columns 1-8 (digits, fractions, blanks), columns 9-10 blank, a measure
// that begins at column 11 if there is one, columns 23-24 blank and an item
// from column 25. Category continuation lines, indented to column 17, never
// fit.
bool FitsIngredientColumns(QStringView line)
{
    if (line.size() < 25 || line[24] == u' ')
        return false;
    bool digit = false;
    for (qsizetype i = 0; i < 8; ++i) {
        const QChar c = line[i];
        if (c.isDigit() || IsFractionCharacter(c))
            digit = true;
        else if (c != u' ' && c != u'.' && c != u'/' && c != u'-' && c != u',')
            return false;
    }
    if (!digit || line[8] != u' ' || line[9] != u' ' || line[22] != u' ' || line[23] != u' ')
        return false;
    const QStringView measure = line.sliced(10, 12);
    return measure[0] != u' ' || measure.trimmed().isEmpty();
}

// The text after a label found at 0-based index p.
QString AfterLabel(const QString &line, qsizetype p, qsizetype labelLength)
{
    return line.sliced(p + labelLength);
}

} // namespace

namespace {

// The header labels in the order a recipe carries them, by the stage that
// waits for each.
enum Stage { Idle, WaitTitle, WaitRecipeBy, WaitServing, WaitCategories, MoreCategories, Table, Directions };
const char *const LabelNames[] = {"Recipe By", "Serving Size", "Categories", "Amount"};

// Names the header lines a recipe skipped on its way from one stage to a
// later one (none when it reached the later stage in turn).
void WarnMissingLabels(const RecipeRecordType &record, qsizetype line, int from, int to, ImportReadReport &report)
{
    QStringList missing;
    for (int stage = qMax<int>(from, WaitRecipeBy); stage < qMin<int>(to, Table); ++stage)
        missing << QStringLiteral("\"%1\"").arg(QLatin1StringView(LabelNames[stage - WaitRecipeBy]));
    if (missing.isEmpty())
        return;
    report.Warn(QStringLiteral("Line %1: recipe \"%2\" has no %3 %4, read on from the next label.")
                    .arg(line)
                    .arg(record.Title, missing.join(QStringLiteral(", ")),
                         missing.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines")));
}

// The heading of the ingredient table. Labels are matched in any letter
// case: hand-edited files write «amount  measure» and «recipe by     :».
bool IsTableHeading(const QString &line)
{
    return TrimBlanks(line).startsWith(QLatin1StringView("Amount"), Qt::CaseInsensitive);
}

} // namespace

void ImportMasterCookFile(TextLineReader &reader, const ImportRecipeSink &store, ImportReadReport &report)
{
    static const QString recipeBy = QStringLiteral("Recipe By     :");
    static const QString servingSize = QStringLiteral("Serving Size  :");
    static const QString categoriesLabel = QStringLiteral("Categories    :");

    RecipeRecordType record;
    int stage = Idle;
    qsizetype recipeLine = 0; // where the pending recipe began
    qsizetype categoryColumns = 0; // where the category columns start on the line
    QString raw;

    // A later header label moves the reader on when earlier ones are
    // missing, naming what was missing: a recipe without one of its header
    // lines keeps everything else.
    const auto moveTo = [&](int next) {
        WarnMissingLabels(record, reader.LineNumber(), stage, next, report);
        stage = next;
    };

    while (reader.Next(raw)) {
        // The categories read the line as it stands, TABs and all.
        if (stage >= WaitRecipeBy && stage <= WaitCategories) {
            if (const qsizetype p = raw.indexOf(categoriesLabel, 0, Qt::CaseInsensitive); p >= 0) {
                moveTo(WaitCategories);
                const qsizetype labelEnd = p + categoriesLabel.size();
                // Control characters dropped from the line do not count as columns.
                categoryColumns = raw.contains(u'\t') ? labelEnd : CleanedPosition(raw, labelEnd);
                AddCategoryColumns(record.Categories, raw, labelEnd, categoryColumns);
                stage = MoreCategories;
                continue;
            }
        }
        QString l = raw;
        CleanImportLine(l);
        if (IsRecipeStart(l)) {
            // A new start ends a recipe that never reached its end line.
            if (stage >= WaitRecipeBy)
                HandOverUnfinishedRecipe(record, recipeLine, store, report);
            record = RecipeRecordType();
            recipeLine = reader.LineNumber();
            stage = WaitTitle;
            continue;
        }
        switch (stage) {
        case Idle:
            break;
        case WaitTitle:
            if (!l.isEmpty()) {
                record.Title = TrimSpaces(l);
                stage = WaitRecipeBy;
            }
            break;
        case WaitRecipeBy:
        case WaitServing:
        case WaitCategories:
        case MoreCategories:
            if (const qsizetype by = stage == WaitRecipeBy ? l.indexOf(recipeBy, 0, Qt::CaseInsensitive) : -1;
                by >= 0) {
                record.Source = TrimSpaces(AfterLabel(l, by, recipeBy.size()));
                stage = WaitServing;
            } else if (const qsizetype p = stage <= WaitServing ? l.indexOf(servingSize, 0, Qt::CaseInsensitive) : -1;
                       p >= 0) {
                moveTo(WaitServing);
                record.Serves = FormatInteger(ParseInteger(AfterLabel(l, p, servingSize.size())));
                stage = WaitCategories;
            } else if ((stage == MoreCategories && l.contains(QLatin1StringView("Amount"))) || IsTableHeading(l)) {
                moveTo(MoreCategories);
                stage = Table;
            } else if (IsRecipeEnd(l)) {
                moveTo(Directions);
                HandOverImportedRecipe(record, recipeLine, store, report);
                stage = Idle;
            } else if (l.startsWith(QLatin1StringView("--")) || FitsIngredientColumns(l)) {
                // The table's dashed rule or its first line without its heading.
                moveTo(Table);
                if (!l.startsWith(u'-'))
                    AppendFieldText(record.Ingredients, IngredientEntry(TrimSpaces(TakeLeftText(l, 8)),
                                                                        TrimSpaces(TakeMidText(l, 11, 12)),
                                                                        TrimSpaces(TakeTextFrom(l, 25))));
            } else if (stage == MoreCategories && !TrimSpaces(l).isEmpty()) {
                AddCategoryColumns(record.Categories, raw, 0, categoryColumns);
            }
            break;
        case Table:
            if (l.isEmpty())
                stage = Directions;
            else if (IsRecipeEnd(l)) {
                HandOverImportedRecipe(record, recipeLine, store, report);
                stage = Idle;
            } else if (!l.startsWith(u'-'))
                AppendFieldText(record.Ingredients, IngredientEntry(TrimSpaces(TakeLeftText(l, 8)),
                                                                    TrimSpaces(TakeMidText(l, 11, 12)),
                                                                    TrimSpaces(TakeTextFrom(l, 25))));
            break;
        case Directions:
            if (IsRecipeEnd(l)) {
                HandOverImportedRecipe(record, recipeLine, store, report);
                stage = Idle;
            } else {
                AppendFieldText(record.Instructions, ImportCRLFSpaceTrim(l));
                AppendFieldText(record.Instructions, u"\n");
            }
            break;
        }
    }
    if (stage >= WaitRecipeBy)
        HandOverUnfinishedRecipe(record, recipeLine, store, report);
    ReportLineReading(reader, report);
}
