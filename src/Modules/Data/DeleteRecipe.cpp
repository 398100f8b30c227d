#include "Modules/Custom/Custom.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"

void DeleteRecipe()
{
    SelectedRecipeWarnings warnings;
    warnings.noLine = "There is no current line selected.";
    warnings.noRecord = "No record number found for that line.";
    const QString record = SelectedRecipeRecord(&CurrentLine, warnings);
    if (record.isEmpty())
        return;
    // The flag comes from the row, not the database: the row is what the
    // user sees.
    QString deleted = GetGadgetItemText(RecipeList, CurrentLine, 2);
    if (deleted == QLatin1String("1"))
        deleted = "0";
    else if (deleted == QLatin1String("0"))
        deleted = "1";
    if (!RunDatabaseUpdateWithValues(RecipeDatabase, "UPDATE Recipes SET Deleted  = ? WHERE Record = ?",
                                     {deleted, record})) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "DeleteRecipe()");
        return;
    }
    // The row shows the outcome; a failure of an earlier try (the lock of
    // another program) must not stand beside it.
    ClearInfoBarFailure();

    if (LastDisplayMode != 1) {
        // Item value 1 draws the row struck out.
        SetGadgetItemValue(RecipeList, CurrentLine, ParseInteger(deleted));
        RepaintGadget(RecipeList);
        if (deleted == QLatin1String("0"))
            SetGadgetItemImage(RecipeList, CurrentLine, GetImageHandle(NormalRecipeIcon));
        else if (deleted == QLatin1String("1"))
            SetGadgetItemImage(RecipeList, CurrentLine, GetImageHandle(DeletedRecipeIcon));
        SetGadgetItemText(RecipeList, CurrentLine, deleted, 2);
    } else {
        // The favourites list holds no deleted recipes.
        RemoveGadgetItem(RecipeList, CurrentLine);
    }
    ClearMainFormRecipeData();
    if (deleted == QLatin1String("0") || deleted.isEmpty())
        DisplayRecipe();
}
