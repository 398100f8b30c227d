#include "Modules/Custom/Custom.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"

namespace {

const RecipeListFill TransferRecipeList = {TransferList, "FindTransferRecipes()", ClearTransferFormRecipeData,
                                           nullptr};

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
    const QString sql = TransferListQuery(GetGadgetText(TransferSearchType), GetGadgetText(TransferSearchText),
                                          LastDisplayMode, QueryReturnLimit, QueryReturnSize);
    SetInfoBarArea("Headings", "Info", sql, "");
    FillRecipeList(TransferRecipeList, ReadRecipeListRows(RecipeDatabase, sql));
}
