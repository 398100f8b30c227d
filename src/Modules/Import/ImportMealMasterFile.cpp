#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Toolkit/Text.h"
#include "Toolkit/TextCodec.h"

#include <vector>

namespace {

QStringView TrimTrailingBlanks(QStringView t)
{
    qsizetype e = t.size();
    while (e > 0 && t[e - 1] == u' ')
        --e;
    return t.first(e);
}

QStringView TrimDashes(QStringView t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == u'-')
        ++b;
    while (e > b && t[e - 1] == u'-')
        --e;
    return t.sliced(b, e - b);
}

bool IsEndLine(QStringView line)
{
    const QStringView t = TrimTrailingBlanks(line);
    return t.size() == 5 && (t == u"MMMMM" || t == u"-----");
}

bool HasFiveDashes(QStringView line)
{
    int run = 0;
    for (QChar c : line)
        if (c == u'-') {
            if (++run == 5)
                return true;
        } else {
            run = 0;
        }
    return false;
}

// Inside a recipe only a real header line («MMMMM----- Recipe via
// Meal-Master ...») starts the next one; a direction that merely mentions
// the program does not cut the recipe short.
// Exporters differ in the letter case of «Meal-Master», and a mail header or
// preamble before the first recipe may name the program too: only a line
// where a run of "MMMMM" or "-----" comes before the name starts a recipe,
// outside a recipe as inside one. What stands before the run (the rest of a
// damaged line glued to the header) does not matter.
bool IsHeaderLine(QStringView line)
{
    const qsizetype dash = line.indexOf(u'-');
    if (dash < 0)
        return false;
    const qsizetype name = line.indexOf(u"Meal-Master", dash > 4 ? dash - 4 : 0, Qt::CaseInsensitive);
    if (name < 0)
        return false;
    const QStringView before = line.first(name);
    return before.contains(u"MMMMM") || before.contains(u"-----");
}

// Columns 1-7 hold only a quantity («1 1/2», «0,5», «½») and column 8 is the
// gap before the measure.
bool FitsIngredientColumns(QStringView line)
{
    const qsizetype n = qMin<qsizetype>(line.size(), 7);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        if (!((c >= u'0' && c <= u'9') || c == u' ' || c == u'.' || c == u'/' || c == u'-' || c == u','
              || IsFractionCharacter(line[i])))
            return false;
    }
    // An amount wider than the columns («1 1/2-2 1/2», «  1/2-2 1/2») runs
    // on past column 8 to a blank.
    return line.size() <= 7 || line[7] == u' ' || MealMasterAmountEnd(line) > 7;
}

// Where the lines of the recipe's head end without the "Categories:" or the
// servings line: an ingredient line or a heading.
bool BeginsIngredientBlock(QStringView line)
{
    return (!TrimBlanks(line).isEmpty() && FitsIngredientColumns(line)) || HasFiveDashes(line);
}

// A line holds two ingredient columns when there is text past column 41 and
// that text fits the ingredient columns itself; a long one-column item line
// does not.
bool IsTwoColumnLine(QStringView line)
{
    return line.size() > 41 && FitsIngredientColumns(line.sliced(41));
}

// The first positive whole number of the line, read from any position the way
// ParseInteger reads a text («Yield: 4 servings» gives 4, «-4» gives 4). A
// run of digits that reads as zero is passed over whole, so the scan stays
// linear on long lines.
bool FirstPositiveNumber(QStringView line, qint64 &value)
{
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        const char16_t c = line[j].unicode();
        const bool isDigit = c >= u'0' && c <= u'9';
        if (!isDigit && c != u'+' && c != u'$' && c != u'%') {
            ++i;
            continue;
        }
        if (c == u'+')
            ++j;
        int base = 10;
        if (j < n && line[j] == u'$') {
            base = 16;
            ++j;
        } else if (j < n && line[j] == u'%') {
            base = 2;
            ++j;
        }
        quint64 v = 0;
        qsizetype k = j;
        for (int d; k < n && (d = DigitValue(line[k], base)) >= 0; ++k)
            v = v * quint64(base) + quint64(d);
        if (qint64(v) > 0) {
            value = qint64(v);
            return true;
        }
        i = (isDigit && k > i) ? k : i + 1;
    }
    return false;
}

// A line that may carry on the categories of the line before it: text
// without a number (the servings line has one), a label (":") or a marker.
bool MayContinueCategories(QStringView line)
{
    if (TrimBlanks(line).isEmpty() || HasFiveDashes(line) || IsEndLine(line) || IsHeaderLine(line))
        return false;
    for (QChar c : line)
        if ((c >= u'0' && c <= u'9') || c == u':')
            return false;
    qint64 n = 0;
    return !FirstPositiveNumber(line, n);
}

// The servings line by its label, first on the line: «Yield: 4 servings»,
// «Servings: 6».
bool HasServingsLabel(QStringView line)
{
    const QStringView t = TrimBlanks(line);
    for (QStringView label : {u"Yield", u"Yields", u"Servings", u"Serves", u"Makes"})
        if (t.startsWith(label, Qt::CaseInsensitive) && TrimBlanks(t.sliced(label.size())).startsWith(u':'))
            return true;
    return false;
}

// An ingredient line with its amount in the standard columns.
bool HoldsAnAmount(QStringView line)
{
    if (!FitsIngredientColumns(line))
        return false;
    for (QChar c : line.first(qMin<qsizetype>(7, line.size())))
        if ((c >= u'0' && c <= u'9') || IsFractionCharacter(c))
            return true;
    return false;
}

class MealMasterReader {
public:
    MealMasterReader(const ImportRecipeSink &store, ImportReadReport &report) : store(store), report(report) {}

    void Line(const QString &l, qsizetype number);
    void End();

private:
    void Begin(qsizetype number);
    void Unfinished();
    void Finish();
    void FinishHead();
    void FlushRight();
    qsizetype AmountWidth(QStringView column, bool &amount) const;
    bool IsHeadingLine(QStringView l) const;
    void Ingredient(QStringView column, QString &to);
    void IngredientLine(QStringView l);
    void WarnOutsideColumns();
    bool HoldHeadLine(const QString &l, qsizetype number);
    bool HoldCategoriesLine(const QString &l, qsizetype number);
    void ReleaseHeldLines(bool categories);
    void ReleaseHeadLines();

    const ImportRecipeSink &store;
    ImportReadReport &report;
    RecipeRecordType record;
    QString right; // entries of the right column, waiting for the block's end
    int stage = 0;
    bool blank = false;
    bool afterHeading = false;
    qsizetype startLine = 0;
    qsizetype lineNumber = 0;
    // The amount width of a recipe whose amounts are all padded past
    // column 7 (0 until its first amount says so), whether an amount stood
    // in the standard columns, and the ingredient lines read outside them.
    qsizetype paddedWidth = 0;
    bool standardAmounts = false;
    int outsideLines = 0;
    qsizetype firstOutsideLine = 0;
    qsizetype lastOutsideLine = 0;
    // The lines after the "Categories:" line, whatever they hold, empty
    // lines before them: its list carried on when the labelled servings line
    // follows them. Else they are read as a head without one always was
    // (below).
    bool headOpen = false;
    std::vector<std::pair<QString, qsizetype>> headHeld;
    qsizetype headHeldSize = 0;
    bool headText = false; // a line of text was held
    // Lines right after the "Categories:" line without a number, a label or
    // a marker: categories when a line with a number (the servings) follows
    // them; else read afterwards as lines of the recipe like any other.
    bool categoriesOpen = false;
    std::vector<std::pair<QString, qsizetype>> held;
    qsizetype heldSize = 0;
};

void MealMasterReader::Begin(qsizetype number)
{
    record = RecipeRecordType();
    // Most recipes fit these, which saves growing the texts line by line.
    record.Ingredients.reserve(512);
    record.Instructions.reserve(1024);
    right.resize(0);
    blank = false;
    afterHeading = false;
    startLine = number;
    paddedWidth = 0;
    standardAmounts = false;
    outsideLines = 0;
    firstOutsideLine = 0;
    lastOutsideLine = 0;
    stage = 1;
}

// A recipe cut short by the next header or the end of the file.
void MealMasterReader::Unfinished()
{
    FlushRight();
    record.Ingredients.replace(QLatin1String("|~~-"), QLatin1String(" "));
    WarnOutsideColumns();
    HandOverUnfinishedRecipe(record, startLine, store, report);
    stage = 0;
}

void MealMasterReader::Finish()
{
    FlushRight();
    // A continuation line («-boiling») joins the entry before it.
    record.Ingredients.replace(QLatin1String("|~~-"), QLatin1String(" "));
    WarnOutsideColumns();
    HandOverImportedRecipe(record, startLine, store, report);
    stage = 0;
}

// The end line right after the head of the recipe: a title alone is no recipe.
void MealMasterReader::FinishHead()
{
    if (record.Categories.isEmpty()) {
        DropImportedRecipe(record, startLine, report);
        record = RecipeRecordType();
        stage = 0;
    } else {
        Finish();
    }
}

void MealMasterReader::FlushRight()
{
    AppendFieldText(record.Ingredients, right);
    right.resize(0);
}

// The width of the amount field to read a column with: 7, the standard,
// unless its amount runs past column 7 or the recipe pads its amounts
// wider (some programs pad every amount of a recipe to its widest, so a
// range «1 1/2-2 1/2» shifts the whole block). amount: the column holds an
// amount.
qsizetype MealMasterReader::AmountWidth(QStringView column, bool &amount) const
{
    qsizetype start = 0;
    const qsizetype end = MealMasterAmountEnd(column, &start);
    amount = end > 0;
    if (end > 7) {
        // Begun in the standard amount field: an amount of its own width.
        if (start < 7)
            return end;
        // Wholly past it, an amount only where the recipe pads its amounts
        // this wide, or as the recipe's first amount, laid out as one (a
        // blank after the measure); else it is item text («12 cherries»).
        if (end == paddedWidth
            || (paddedWidth == 0 && !standardAmounts && (column.size() <= end + 3 || column[end + 3] == u' ')))
            return end;
        amount = false;
        return 7;
    }
    if (!amount && paddedWidth > 0 && !standardAmounts) {
        // A measure without an amount where the padded recipe puts it.
        qsizetype first = 0;
        while (first < column.size() && column[first] == u' ')
            ++first;
        if (first >= paddedWidth && first < paddedWidth + 3)
            return paddedWidth;
    }
    return 7;
}

// Text indented past the quantity column after an empty line; not an
// amount that a padded recipe moved there.
bool MealMasterReader::IsHeadingLine(QStringView l) const
{
    if (!blank || !TrimBlanks(l.first(qMin<qsizetype>(7, l.size()))).isEmpty())
        return false;
    bool amount = false;
    return !(AmountWidth(l, amount) > 7 && amount);
}

void MealMasterReader::Ingredient(QStringView column, QString &to)
{
    if (TrimBlanks(column).isEmpty())
        return;
    bool amount = false;
    const qsizetype width = AmountWidth(column, amount);
    if (amount) {
        if (width <= 7)
            standardAmounts = true;
        else if (paddedWidth == 0 && !standardAmounts)
            paddedWidth = width;
    }
    if (width == 7 && FitsMealMasterStandardColumns(column)) {
        AppendFieldText(to, ImportMealMasterIngredient(column));
    } else {
        // The standard columns would cut a letter off or split the amount:
        // read in the columns the line itself uses.
        AppendFieldText(to, ImportMealMasterIngredient(column, width));
        // The two columns of a line count once.
        if (lineNumber != lastOutsideLine && outsideLines++ == 0)
            firstOutsideLine = lineNumber;
        lastOutsideLine = lineNumber;
    }
    AppendFieldText(to, u"|");
}

// Says once per recipe that lines were read outside the standard columns,
// so the file is not taken for one read as written.
void MealMasterReader::WarnOutsideColumns()
{
    if (outsideLines == 0 || record.Title.trimmed().isEmpty())
        return;
    if (outsideLines == 1)
        report.Warn(QStringLiteral("Line %1: recipe \"%2\" has an ingredient line outside the standard columns, "
                                   "read in its own columns.")
                        .arg(firstOutsideLine)
                        .arg(TitleInWarning(record.Title)));
    else
        report.Warn(QStringLiteral("Line %1: recipe \"%2\" has %3 ingredient lines outside the standard columns "
                                   "(the first on this line), read in their own columns.")
                        .arg(firstOutsideLine)
                        .arg(TitleInWarning(record.Title))
                        .arg(outsideLines));
    outsideLines = 0;
}

void MealMasterReader::IngredientLine(QStringView l)
{
    if (IsTwoColumnLine(l)) {
        Ingredient(l.first(41), record.Ingredients);
        Ingredient(l.sliced(41), right);
    } else {
        Ingredient(l, record.Ingredients);
    }
}

// Holds l while it may lie between the "Categories:" line and a labelled
// servings line; lets the lines held go as categories when l is that line.
// The hold ends, the lines read as before, at what a head never holds: a
// marker, an ingredient line with its amount, a servings label on a line
// not read as the servings, or an empty line after the continuation (the
// list runs on unbroken up to the servings line; empty lines stand only
// before it). Ingredient lines without an amount, an empty line and a
// labelled line further down («Yield: 4 servings» closing the recipe) so
// stay ingredients. A recipe without servings line is read as ever unless
// a labelled one follows at once on its first lines, which hold no amount.
bool MealMasterReader::HoldHeadLine(const QString &l, qsizetype number)
{
    qint64 n = 0;
    if (HasServingsLabel(l) && !BeginsIngredientBlock(l) && FirstPositiveNumber(l, n)) {
        headOpen = false;
        for (const auto &line : headHeld)
            AddCategories(record.Categories, line.first);
        headHeld.clear();
        headHeldSize = 0;
        return false;
    }
    const bool blank = TrimBlanks(l).isEmpty();
    if (!(IsHeaderLine(l) || IsEndLine(l) || HasFiveDashes(l) || HoldsAnAmount(l) || HasServingsLabel(l)
          || (blank && headText) || headHeldSize + l.size() + 1 > MaximumFieldLength)) {
        if (!blank)
            headText = true;
        headHeld.emplace_back(l, number);
        // An empty line counts too: a run of them is no head either.
        headHeldSize += l.size() + 1;
        return true;
    }
    ReleaseHeadLines();
    return false;
}

// The lines held after the "Categories:" line without a labelled servings
// line after them, read as before.
void MealMasterReader::ReleaseHeadLines()
{
    headOpen = false;
    std::vector<std::pair<QString, qsizetype>> lines;
    lines.swap(headHeld);
    headHeldSize = 0;
    categoriesOpen = true;
    for (const auto &[text, number] : lines)
        Line(text, number);
}

// Holds l when it may continue the categories; otherwise lets the lines
// held so far go, as categories when l is the servings line.
bool MealMasterReader::HoldCategoriesLine(const QString &l, qsizetype number)
{
    // Held lines together never outgrow what the field could store.
    if (MayContinueCategories(l) && heldSize + l.size() <= MaximumFieldLength) {
        held.emplace_back(l, number);
        heldSize += l.size();
        return true;
    }
    qint64 n = 0;
    ReleaseHeldLines(!IsHeaderLine(l) && !BeginsIngredientBlock(l) && FirstPositiveNumber(l, n));
    return false;
}

void MealMasterReader::ReleaseHeldLines(bool categories)
{
    categoriesOpen = false;
    std::vector<std::pair<QString, qsizetype>> lines;
    lines.swap(held);
    heldSize = 0;
    for (const auto &[text, number] : lines) {
        if (categories)
            AddCategories(record.Categories, text);
        else
            Line(text, number);
    }
}

void MealMasterReader::Line(const QString &l, qsizetype number)
{
    if (headOpen && HoldHeadLine(l, number))
        return;
    if (categoriesOpen && HoldCategoriesLine(l, number))
        return;
    lineNumber = number;
    if (stage == 0) {
        if (IsHeaderLine(l))
            Begin(lineNumber);
        return;
    }
    if (IsHeaderLine(l)) {
        Unfinished();
        Begin(lineNumber);
        return;
    }
    // A recipe may lack its "Categories:" or its servings line: an
    // ingredient line or a heading ends the head of the recipe all the same,
    // and is not taken for the servings.
    if ((stage == 2 || stage == 3) && BeginsIngredientBlock(l))
        stage = 4;
    switch (stage) {
    case 1:
        if (const qsizetype p = l.indexOf(u"Title:"); p >= 0) {
            record.Title = TrimBlanks(QStringView(l).sliced(p + 6)).toString();
            stage = 2;
        }
        break;
    case 2:
        if (const qsizetype p = l.indexOf(u"Categories:"); p >= 0) {
            record.Categories = JoinCategories(QStringView(l).sliced(p + 11));
            stage = 3;
            headOpen = true;
            headText = false;
        } else if (qint64 n; FirstPositiveNumber(l, n)) {
            // The servings line of a recipe without categories.
            record.Serves = FormatInteger(n);
            stage = 4;
        } else if (IsEndLine(l)) {
            FinishHead();
        }
        break;
    case 3:
        if (qint64 n; FirstPositiveNumber(l, n)) {
            record.Serves = FormatInteger(n);
            stage = 4;
        } else if (IsEndLine(l)) {
            FinishHead();
        } else if (!TrimBlanks(l).isEmpty() && !HasServingsLabel(l)) {
            // Text under the categories that did not carry them on at once
            // (an empty line stood between it and the servings line, or none
            // came): kept with them rather than lost. A servings label
            // without its number is a head line of its own.
            AddCategories(record.Categories, l);
        }
        break;
    case 4: {
        if (IsEndLine(l)) {
            Finish();
            break;
        }
        const QStringView t = TrimBlanks(l);
        if (t.isEmpty()) {
            blank = true;
            afterHeading = false;
            break;
        }
        if (HasFiveDashes(l)) {
            FlushRight();
            QString heading = l;
            heading.remove(QLatin1String("MMMMM"));
            AppendIngredientEntry(record.Ingredients, {}, {}, TrimBlanks(TrimDashes(TrimBlanks(heading))));
            blank = false;
            // Directions may follow a heading without an empty line between.
            afterHeading = true;
            break;
        }
        if (IsHeadingLine(l)) {
            AppendIngredientEntry(record.Ingredients, {}, {}, t);
            blank = false;
            break;
        }
        if ((blank || afterHeading) && !FitsIngredientColumns(l)) {
            FlushRight();
            record.Instructions = t.toString();
            AppendFieldText(record.Instructions, u"\n");
            stage = 5;
            break;
        }
        IngredientLine(l);
        blank = false;
        afterHeading = false;
        break;
    }
    case 5:
        if (IsEndLine(l))
            Finish();
        else if (!l.isEmpty()) {
            // A line from the reader holds no CR or LF, so ImportCRLFSpaceTrim
            // comes down to trimming blanks.
            AppendFieldText(record.Instructions, TrimBlanks(l));
            AppendFieldText(record.Instructions, u"\n");
        }
        break;
    }
}

void MealMasterReader::End()
{
    if (headOpen)
        ReleaseHeadLines();
    if (categoriesOpen)
        ReleaseHeldLines(false);
    if (stage != 0)
        Unfinished();
}

} // namespace

void ImportMealMasterFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report)
{
    MealMasterReader reader(store, report);
    ReadImportLines(lines, reader, report);
}
