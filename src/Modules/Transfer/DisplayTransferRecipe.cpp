#include "Modules/Custom/Custom.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"

namespace {

const RecipeDisplay TransferRecipeDisplay = {
    TransferList,
    {TransferVersionField, TransferOwnerField, TransferTitleField, TransferCategoriesField, TransferServesField,
     TransferSourceField},
    TransferIngredientList,
    TransferInstructionsEditor,
    // Looked up in this program's own pictures folder, not beside the
    // attached file: that is where a copy's picture will be looked for.
    TransferPicture,
    TransferDisplayPicture,
    TransferNoPictureImage,
    TransferFavouriteIndicator,
    "RemoteDatabase.Recipes",
    "DisplayTransferRecipe()",
    " It cannot be transferred.",
    ClearTransferFormRecipeData,
};

} // namespace

void DisplayTransferRecipe()
{
    // Only Tag all and a press that copied rows leave the list without a
    // selected row: nothing was refused, so nothing is said.
    if (GetGadgetState(TransferList) == -1)
        return;
    // The row stays this window's own: the main list's row, which closing
    // the window selects again, is left alone.
    int line = -1;
    DisplayListRecipe(TransferRecipeDisplay, &line);
}

void ClearTransferFormRecipeData()
{
    SetGadgetText(TransferVersionField, QString());
    SetGadgetText(TransferOwnerField, QString());
    SetGadgetState(TransferFavouriteIndicator, GetImageHandle(NormalRecipeIcon));
    SetGadgetText(TransferTitleField, QString());
    SetGadgetText(TransferCategoriesField, QString());
    SetGadgetText(TransferServesField, QString());
    SetGadgetText(TransferSourceField, QString());
    ClearGadgetItems(TransferIngredientList);
    SetGadgetText(TransferInstructionsEditor, QString());
    SetGadgetState(TransferPicture, GetImageHandle(NoPictureImage));
}
