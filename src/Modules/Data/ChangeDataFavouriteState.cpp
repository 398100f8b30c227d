#include "Modules/Data/Data.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"

void ChangeDataFavouriteState()
{
    // Only the icon: SaveRecipe reads the box itself.
    const std::int64_t state = GetGadgetState(FormFavouriteBox);
    if (state == 0)
        SetGadgetState(FormFavouriteIcon, GetImageHandle(NormalRecipeIcon));
    else if (state == 1)
        SetGadgetState(FormFavouriteIcon, GetImageHandle(FavouriteRecipeIcon));
}
