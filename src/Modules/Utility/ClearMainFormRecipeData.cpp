#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"

void ClearMainFormRecipeData()
{
    SetGadgetText(VersionField, QString());
    SetGadgetText(OwnerField, QString());
    SetGadgetState(FavouriteIndicator, GetImageHandle(NormalRecipeIcon));
    SetGadgetText(TitleField, QString());
    SetGadgetText(CategoriesField, QString());
    SetGadgetText(ServesField, QString());
    SetGadgetText(SourceField, QString());
    ClearGadgetItems(IngredientList);
    SetGadgetText(InstructionsEditor, QString());
    SetGadgetState(RecipePicture, GetImageHandle(NoPictureImage));
}
