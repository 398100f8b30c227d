#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Utility/AdvancedFind.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"

#include <QList>

namespace {

// The columns an "All fields" search looks in: every one but Deleted.
const char *const AllFieldColumns[] = {"Version",      "Owner",       "Title",      "Categories",
                                       "Serves",       "Source",      "Ingredients", "Instructions",
                                       "PictureName",  "LastUpdate",  "Favourite",  "Record"};

// The comparison after a column name, with its value appended to values;
// "" for an unknown search type.
QString Comparison(const QString &type, const QString &text, QStringList &values)
{
    const FindComparison c = FindComparisonFor(type, text);
    if (c.op.isEmpty())
        return {};
    values << c.value;
    return " " + c.op + " ?";
}

QString TableRow(const char *const *table, qint64 row)
{
    const QStringList rows = TableRows(table);
    return row >= 0 && row < rows.size() ? rows[row] : QString();
}

const RecipeListFill FoundRecipeList = {RecipeList, "FindRecipesAdvanced()", ClearMainFormRecipeData,
                                       // Not the recipe that was shown before the find.
                                       "No recipe matches the search."};
// A limit of 0 lists nothing whatever matches: the bar must not say that
// nothing did.
const RecipeListFill LimitedToNoneList = {RecipeList, "FindRecipesAdvanced()", ClearMainFormRecipeData,
                                          "No recipe is listed: the number of results is limited to 0."};

} // namespace

AdvancedFindQuery BuildAdvancedFindQuery(const AdvancedFindChoices &choices)
{
    AdvancedFindQuery q;
    const QString field = TableRow(FieldNameTable, choices.field);
    const QString sort = choices.sort >= 0 ? TableRow(FieldNameTable, choices.sort + 1) : QString();
    const QString order = choices.ascending ? " ASC " : choices.descending ? " DESC " : "";
    const QString limit = choices.limited ? " LIMIT " + QString::number(choices.limit) : QString(" LIMIT 500");
    const QString joiner = choices.orItems ? " OR " : choices.andItems ? " AND " : "";

    if (field == QLatin1String("All fields")) {
        QStringList parts;
        for (const char *column : AllFieldColumns)
            parts << QString::fromLatin1(column) + Comparison(choices.searchType, choices.text, q.values);
        q.sql = "SELECT * FROM recipes WHERE ( " + parts.join(" OR ") + ")";
    } else if (field == QLatin1String("Categories") || field == QLatin1String("Ingredients")) {
        // Items are split at every comma and used as typed, blanks and
        // empty items included.
        const qsizetype commas = CountSubstring(choices.text, ",");
        QString items;
        for (qsizetype i = 1; i <= commas + 1; ++i) {
            const QString item = commas == 0 ? choices.text : GetTextField(choices.text, i, ",");
            items += field + Comparison(choices.searchType, item, q.values);
            if (i <= commas)
                items += joiner;
        }
        q.sql = "SELECT * FROM recipes WHERE (" + items + ")";
    } else {
        q.sql = "SELECT * FROM recipes WHERE " + field + Comparison(choices.searchType, choices.text, q.values);
    }
    q.sql += " ORDER BY " + sort + order + limit;
    return q;
}

void FindRecipesAdvanced()
{
    // The loader and the find fill the same list: a load under way ends first.
    WaitForRecipeListLoad();

    AdvancedFindChoices choices;
    choices.searchType = GetGadgetText(FindTypeCombo);
    choices.field = GetGadgetState(FindFieldCombo);
    choices.text = GetGadgetText(FindTextField);
    choices.sort = GetGadgetState(FindSortCombo);
    choices.ascending = GetGadgetState(FindAscendingOption) == 1;
    choices.descending = GetGadgetState(FindDescendingOption) == 1;
    choices.limited = GetGadgetState(FindLimitBox) == 1;
    choices.limit = GetGadgetState(FindLimitSpin);
    choices.orItems = GetGadgetState(FindOrOption) == 1;
    choices.andItems = GetGadgetState(FindAndOption) == 1;
    const AdvancedFindQuery query = BuildAdvancedFindQuery(choices);

    const RecipeListRows read = ReadRecipeListRows(RecipeDatabase, query.sql, query.values);
    // Closing the window gives the list back the row the find selected, not
    // one of the rows that were there before it.
    const bool limitedToNone = choices.limited && choices.limit == 0;
    if (FillRecipeList(limitedToNone ? LimitedToNoneList : FoundRecipeList, read))
        CurrentLine = read.rows.isEmpty() ? -1 : 0;
    if (GetGadgetState(FindCloseBox) != 0)
        CloseMyWindow(FindWindow);
}
