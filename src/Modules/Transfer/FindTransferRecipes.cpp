#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"

#include <QList>

namespace {

// Columns of "SELECT *" on a recipes table that the list shows.
constexpr int TitleColumn = 2;
constexpr int FavouriteColumn = 10;
constexpr int DeletedColumn = 11;
constexpr int RecordNumberColumn = 12;

} // namespace

QString TransferListQuery(const QString &searchType, const QString &searchText, qint64 displayMode,
                          qint64 queryReturnLimit, qint64 queryReturnSize)
{
    // An empty text lists the whole display mode, as the main list's first
    // load does.
    return RecipeListQueryOn("RemoteDatabase.Recipes", searchType, searchText, displayMode, queryReturnLimit,
                             queryReturnSize, 0);
}

void FindTransferRecipes()
{
    if (CountGadgetItems(TransferList) > 0)
        ClearGadgetItems(TransferList);
    const QString sql = TransferListQuery(GetGadgetText(TransferSearchType), GetGadgetText(TransferSearchText),
                                          LastDisplayMode, QueryReturnLimit, QueryReturnSize);
    SetInfoBarArea("Headings", "Info", sql, "");

    // The rows are copied first, so the connection is free while the list
    // is filled.
    if (!RunDatabaseQuery(RecipeDatabase, sql)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(),
                       "FindTransferRecipes()");
        return;
    }
    QList<QStringList> rows;
    while (FetchNextRow(RecipeDatabase))
        rows.append({GetColumnText(RecipeDatabase, TitleColumn, MaximumFieldLength, nullptr),
                     GetColumnText(RecipeDatabase, FavouriteColumn), GetColumnText(RecipeDatabase, DeletedColumn),
                     GetColumnText(RecipeDatabase, RecordNumberColumn)});
    const bool readToEnd = EndDatabaseQuery(RecipeDatabase);
    const QString error = GetDatabaseError();

    for (const QStringList &row : rows)
        AddRecipeListRow(TransferList, row[0], row[1], row[2], row[3]);
    SetInfoBarArea("Recipes", "", QString::number(rows.size()), "");
    if (!rows.isEmpty()) {
        // Reported as a change: the main loop then shows the recipe.
        SetGadgetState(TransferList, 0);
        SetGadgetItemState(TransferList, 0, ItemStateSelected);
    } else {
        ClearTransferFormRecipeData();
    }
    // The rows before a damaged part are listed, but never as all there is.
    if (!readToEnd) {
        // Stays on the bar after the recipe the selection shows.
        const QString message =
            "The database query failed after " + QString::number(rows.size()) + " recipes. " + error;
        SetInfoBarArea("Headings", "Error", message, "FindTransferRecipes()");
        PostInfoBarOutcome({"Error", message});
    }
}
