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

// A categories text holds two columns: its characters 1 to 33 and its
// characters from 33 on.
void AddCategoryColumns(QString &categories, const QString &text)
{
    AddCategories(categories, TakeLeftText(text, 33));
    AddCategories(categories, TakeTextFrom(text, 33));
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
    QString l;

    while (reader.Next(l)) {
        if (IsRecipeStart(l)) {
            // A new start ends a recipe that never reached its end line.
            if (stage >= 2)
                DropImportedRecipe(record, recipeLine, report);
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
            if (const qsizetype p = l.indexOf(categoriesLabel); p >= 0) {
                AddCategoryColumns(record.Categories, AfterLabel(l, p, categoriesLabel.size()));
                stage = 5;
            }
            break;
        case 5:
            if (l.contains(QLatin1StringView("Amount")))
                stage = 6;
            else if (const QString t = TrimSpaces(l); !t.isEmpty())
                AddCategoryColumns(record.Categories, t);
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
        DropImportedRecipe(record, recipeLine, report);
}

void ImportMasterCookFile(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report)
{
    TextLineReader lines(bytes);
    ImportMasterCookFile(lines, store, report);
}
