#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Utility/AdvancedFind.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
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

constexpr int TitleColumn = 2;
constexpr int FavouriteColumn = 10;
constexpr int DeletedColumn = 11;
constexpr int RecordNumberColumn = 12;

struct FoundRow {
    QString title, favourite, deleted, record;
};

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
    if (CountGadgetItems(RecipeList) > 0)
        ClearGadgetItems(RecipeList);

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

    if (!RunDatabaseQueryWithValues(RecipeDatabase, query.sql, query.values)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(),
                       "FindRecipesAdvanced()");
    } else {
        QList<FoundRow> rows;
        while (FetchNextRow(RecipeDatabase))
            rows.append({GetColumnText(RecipeDatabase, TitleColumn, MaximumFieldLength, nullptr),
                         GetColumnText(RecipeDatabase, FavouriteColumn), GetColumnText(RecipeDatabase, DeletedColumn),
                         GetColumnText(RecipeDatabase, RecordNumberColumn)});
        const bool readToEnd = EndDatabaseQuery(RecipeDatabase);
        const QString error = GetDatabaseError();

        // At most the limit's rows, filled in one go with one repaint.
        const bool repaint = PauseGadgetRepaint(RecipeList);
        for (const FoundRow &row : rows)
            AddRecipeListRow(RecipeList, row.title, row.favourite, row.deleted, row.record);
        if (repaint)
            ResumeGadgetRepaint(RecipeList);

        SetInfoBarArea("Recipes", "", QString::number(rows.size()), "");
        if (!rows.isEmpty()) {
            SetGadgetState(RecipeList, 0);
            SetGadgetItemState(RecipeList, 0, ItemStateSelected);
        } else {
            ClearMainFormRecipeData();
            // Not the recipe that was shown before the find.
            SetInfoBarArea("Headings", "Info", "No recipe matches the search.", "");
        }
        // Closing the window gives the list back this row, not one of the
        // rows that were there before the find.
        CurrentLine = rows.isEmpty() ? -1 : 0;
        if (!readToEnd) {
            // Stays on the bar after the recipe the selection shows.
            const QString message =
                "The database query failed after " + QString::number(rows.size()) + " recipes. " + error;
            SetInfoBarArea("Headings", "Error", message, "FindRecipesAdvanced()");
            PostInfoBarOutcome({"Error", message});
        }
    }
    if (GetGadgetState(FindCloseBox) != 0)
        CloseMyWindow(FindWindow);
}
