#include "Modules/Custom/Custom.h"
#include "Modules/Data/RecipeCommands.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"

void MarkFavouriteRecipe()
{
    SelectedRecipeWarnings warnings;
    warnings.deleted = "Cannot mark a a deleted recipe, recover it first.";
    CurrentRecord = SelectedRecipeRecord(&CurrentLine, warnings);
    if (CurrentRecord.isEmpty())
        return;
    const QString favourite = GetGadgetItemText(RecipeList, CurrentLine, 1) == QLatin1String("0") ? "1" : "0";
    SetGadgetItemText(RecipeList, CurrentLine, favourite, 1);
    SetGadgetItemImage(RecipeList, CurrentLine,
                       GetImageHandle(favourite == QLatin1String("1") ? FavouriteRecipeIcon : NormalRecipeIcon));
    if (!RunDatabaseUpdateWithValues(RecipeDatabase, "UPDATE Recipes SET Favourite = ? WHERE Record = ?",
                                     {favourite, CurrentRecord})) {
        SetInfoBarArea("Headings", "Error", "The database update query failed. " + GetDatabaseError(),
                       "MarkFavouriteRecipe()");
        return;
    }
    SetInfoBarArea("Headings", "Info", "Record " + CurrentRecord + " has been updated", "");
}
