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

// Whether the table's column cuts keep every character of a line (TABs
// expanded): the gaps they pass over, columns 9-10 and 23-24, are blank.
bool FitsTableColumns(QStringView l)
{
    const auto blank = [&](qsizetype i) { return i >= l.size() || l[i] == u' '; };
    return blank(8) && blank(9) && blank(22) && blank(23);
}

// The amount columns (1-8) hold numbers, fractions and ranges, seldom a
// letter.
bool AmountColumnsHoldALetter(QStringView l)
{
    for (QChar c : l.first(qMin<qsizetype>(8, l.size())))
        if (c.isLetter())
            return true;
    return false;
}

// Whether a line is cut in the table's columns: its gaps are blank. A short
// line typed by its words («3 eggs», «salt») fits the gaps by its length
// alone, and TABs can land typed words on them: a letter in the amount
// columns takes text from the measure column (11) on, placed without a TAB,
// to show the layout («1 to 2    large         eggs», «a         pinch...»).
bool KeepsTableColumns(const QString &raw, QStringView l)
{
    if (!FitsTableColumns(l))
        return false;
    if (!AmountColumnsHoldALetter(l))
        return true;
    qsizetype end = l.size();
    while (end > 0 && l[end - 1] == u' ')
        --end;
    return end > 10 && !raw.contains(u'\t');
}

// The rule under the table's heading: a line that begins with "-" and
// holds no letter or digit. One that does is a heading typed at column 1.
bool IsDashedRule(QStringView l)
{
    if (!l.startsWith(u'-'))
        return false;
    for (QChar c : l)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

// The measures of the table's measure column and the ways people type
// them, compared in any letter case, an abbreviation's "." passed over,
// plurals in "s" and "es" found through the singular.
bool IsMeasureWord(QStringView word)
{
    static constexpr QStringView Measures[] = {
        u"bag", u"bottle", u"box", u"bunch", u"c", u"can", u"carton", u"cl", u"clove", u"container", u"cube",
        u"cup", u"cupful", u"cupsful", u"dash", u"dl", u"doz", u"dozen", u"drop", u"ea", u"each", u"envelope",
        u"g", u"gal", u"gallon", u"gm", u"gr", u"gram", u"handful", u"head", u"jar", u"kg", u"kilogram", u"l",
        u"large", u"leaf", u"leaves", u"lb", u"lg", u"liter", u"litre", u"loaf", u"loaves", u"lt", u"med",
        u"medium", u"mg", u"milliliter", u"millilitre", u"ml", u"oz", u"ounce", u"package", u"packet", u"piece",
        u"pinch", u"pint", u"pkg", u"pound", u"pt", u"qt", u"quart", u"sheet", u"slice", u"sm", u"small",
        u"sprig", u"stalk", u"stick", u"strip", u"t", u"tablespoon", u"tablespoonful", u"tablespoonsful",
        u"tbl", u"tblsp", u"tbs", u"tbsp", u"teaspoon", u"teaspoonful", u"teaspoonsful", u"tin", u"tsp",
        u"whole",
    };
    if (word.endsWith(u'.'))
        word.chop(1);
    const auto known = [](QStringView w) {
        for (QStringView m : Measures)
            if (w.compare(m, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (word.isEmpty())
        return false;
    if (known(word))
        return true;
    if (word.size() > 2 && word.endsWith(u"es", Qt::CaseInsensitive) && known(word.chopped(2)))
        return true;
    return word.size() > 1 && word.endsWith(u's', Qt::CaseInsensitive) && known(word.chopped(1));
}

// An ingredient line read by its words rather than the columns: the
// amount as its leading numbers, fractions and ranges («1 1/2-2»), the
// measure as the next word where that is a measure, the rest as the item.
// Without an amount the whole text is the item, so every letter lands in
// the entry in order. A TAB separates words like two blanks, never joining
// two numbers into one amount.
QString IngredientByWords(const QString &raw)
{
    QString line = raw;
    line.replace(u'\t', QLatin1StringView("  "));
    CleanImportLine(line);
    const QStringView text = TrimBlanks(line);
    const qsizetype amountEnd = MealMasterAmountEnd(text);
    QStringView measure;
    qsizetype itemStart = amountEnd;
    if (amountEnd > 0) {
        qsizetype b = amountEnd;
        while (b < text.size() && text[b] == u' ')
            ++b;
        qsizetype e = b;
        while (e < text.size() && text[e] != u' ')
            ++e;
        if (IsMeasureWord(text.sliced(b, e - b))) {
            measure = text.sliced(b, e - b);
            itemStart = e;
        }
    }
    QString entry;
    AppendIngredientEntry(entry, TrimBlanks(text.first(amountEnd)), measure, TrimBlanks(text.sliced(itemStart)));
    return entry;
}

// Ingredient lines of one recipe that left the table's columns.
struct OffColumnLines {
    int count = 0;
    qsizetype first = 0; // the first one's line
};

// One line of the ingredient table (raw as read, l cleaned for the column
// cuts) as its entry with the closing "|". A line that keeps the columns is
// cut in them; a heading typed at column 1 («-- FOR THE CRUST --») is a
// heading entry; any other line is read by its words and counted in off.
QString TableEntry(const QString &raw, const QString &l, qsizetype lineNumber, OffColumnLines &off)
{
    if (l.startsWith(u'-'))
        return IngredientEntry({}, {}, TrimSpaces(l));
    if (KeepsTableColumns(raw, l))
        return IngredientEntry(TrimSpaces(TakeLeftText(l, 8)), TrimSpaces(TakeMidText(l, 11, 12)),
                               TrimSpaces(TakeTextFrom(l, 25)));
    if (off.count++ == 0)
        off.first = lineNumber;
    return IngredientByWords(raw);
}

// Says once per recipe that ingredient lines were read by their words, so
// the file is not taken for one read as written.
void WarnOffColumnLines(const RecipeRecordType &record, OffColumnLines &off, ImportReadReport &report)
{
    if (off.count > 0 && !record.Title.trimmed().isEmpty()) {
        if (off.count == 1)
            report.Warn(QStringLiteral("Line %1: recipe \"%2\" has an ingredient line outside the standard columns, "
                                       "read by its words.")
                            .arg(off.first)
                            .arg(TitleInWarning(record.Title)));
        else
            report.Warn(QStringLiteral("Line %1: recipe \"%2\" has %3 ingredient lines outside the standard "
                                       "columns (the first on this line), read by their words.")
                            .arg(off.first)
                            .arg(TitleInWarning(record.Title))
                            .arg(off.count));
    }
    off = OffColumnLines();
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
                    .arg(TitleInWarning(record.Title), missing.join(QStringLiteral(", ")),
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
    OffColumnLines offColumns; // of the pending recipe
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
            if (stage >= WaitRecipeBy) {
                WarnOffColumnLines(record, offColumns, report);
                HandOverUnfinishedRecipe(record, recipeLine, store, report);
            }
            offColumns = OffColumnLines();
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
                WarnOffColumnLines(record, offColumns, report);
                HandOverImportedRecipe(record, recipeLine, store, report);
                stage = Idle;
            } else if (l.startsWith(QLatin1StringView("--")) || FitsIngredientColumns(l)) {
                // The table's dashed rule or its first line without its heading.
                moveTo(Table);
                if (!IsDashedRule(l))
                    AppendFieldText(record.Ingredients, TableEntry(raw, l, reader.LineNumber(), offColumns));
            } else if (stage == MoreCategories && !TrimSpaces(l).isEmpty()) {
                AddCategoryColumns(record.Categories, raw, 0, categoryColumns);
            }
            break;
        case Table:
            if (l.isEmpty())
                stage = Directions;
            else if (IsRecipeEnd(l)) {
                WarnOffColumnLines(record, offColumns, report);
                HandOverImportedRecipe(record, recipeLine, store, report);
                stage = Idle;
            } else if (!IsDashedRule(l))
                AppendFieldText(record.Ingredients, TableEntry(raw, l, reader.LineNumber(), offColumns));
            break;
        case Directions:
            if (IsRecipeEnd(l)) {
                WarnOffColumnLines(record, offColumns, report);
                HandOverImportedRecipe(record, recipeLine, store, report);
                stage = Idle;
            } else {
                AppendFieldText(record.Instructions, ImportCRLFSpaceTrim(l));
                AppendFieldText(record.Instructions, u"\n");
            }
            break;
        }
    }
    if (stage >= WaitRecipeBy) {
        WarnOffColumnLines(record, offColumns, report);
        HandOverUnfinishedRecipe(record, recipeLine, store, report);
    }
    ReportLineReading(reader, report);
}
