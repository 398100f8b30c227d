#include "Modules/Import/Import.h"
#include "Toolkit/Text.h"
#include "Toolkit/TextCodec.h"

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
    return line.size() <= 7 || line[7] == u' ';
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

class MealMasterReader {
public:
    MealMasterReader(const ImportRecipeSink &store, ImportReadReport &report) : store(store), report(report) {}

    void Line(const QString &l, qsizetype lineNumber);
    void End();

private:
    void Begin(qsizetype lineNumber);
    void Unfinished();
    void Finish();
    void FinishHead();
    void FlushRight();
    void Ingredient(QStringView column, QString &to);
    void IngredientLine(QStringView l);

    const ImportRecipeSink &store;
    ImportReadReport &report;
    RecipeRecordType record;
    QString right; // entries of the right column, waiting for the block's end
    int stage = 0;
    bool blank = false;
    bool afterHeading = false;
    qsizetype startLine = 0;
};

void MealMasterReader::Begin(qsizetype lineNumber)
{
    record = RecipeRecordType();
    // Most recipes fit these, which saves growing the texts line by line.
    record.Ingredients.reserve(512);
    record.Instructions.reserve(1024);
    right.resize(0);
    blank = false;
    afterHeading = false;
    startLine = lineNumber;
    stage = 1;
}

// A recipe cut short by the next header or the end of the file.
void MealMasterReader::Unfinished()
{
    FlushRight();
    record.Ingredients.replace(QLatin1String("|~~-"), QLatin1String(" "));
    HandOverUnfinishedRecipe(record, startLine, store, report);
    stage = 0;
}

void MealMasterReader::Finish()
{
    FlushRight();
    // A continuation line («-boiling») joins the entry before it.
    record.Ingredients.replace(QLatin1String("|~~-"), QLatin1String(" "));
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
    record.Ingredients += right;
    right.resize(0);
}

void MealMasterReader::Ingredient(QStringView column, QString &to)
{
    if (TrimBlanks(column).isEmpty())
        return;
    to += ImportMealMasterIngredient(column);
    to += u'|';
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

void MealMasterReader::Line(const QString &l, qsizetype lineNumber)
{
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
        if (blank && TrimBlanks(QStringView(l).first(qMin<qsizetype>(7, l.size()))).isEmpty()) {
            // Text indented past the quantity column after an empty line: a heading.
            record.Ingredients += u"~~";
            record.Ingredients += ImportFieldText(t.toString());
            record.Ingredients += u'|';
            blank = false;
            break;
        }
        if ((blank || afterHeading) && !FitsIngredientColumns(l)) {
            FlushRight();
            record.Instructions = t.toString();
            record.Instructions += u'\n';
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
            record.Instructions += TrimBlanks(l);
            record.Instructions += u'\n';
        }
        break;
    }
}

void MealMasterReader::End()
{
    if (stage != 0)
        Unfinished();
}

} // namespace

void ImportMealMasterFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report)
{
    MealMasterReader reader(store, report);
    ReadImportLines(lines, reader, report);
}
