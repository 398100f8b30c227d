#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"

void VacuumRecipes()
{
    // No is the default: Return must not purge the deleted recipes for good.
    if (ShowMessageBox("Vacuum database", "Clear deleted records permanently?",
                       MessageBoxYesNo | MessageBoxDefaultSecond) == MessageResultYes) {
        // VACUUM fails while any query is open on the connection.
        WaitForRecipeListLoad();
        if (RunDatabaseUpdate(RecipeDatabase, "DELETE FROM Recipes WHERE Deleted = '1'")) {
            SetInfoBarArea("Headings", "Info", "Successfully removed all deleted recipes from the database.", "");
            if (RunDatabaseUpdate(RecipeDatabase, "VACUUM"))
                SetInfoBarArea("Headings", "Info", "Successfully vacuumed wasted space from the database.", "");
            else
                SetInfoBarArea("Headings", "Error",
                               "Could not successfully vacuum wasted space from the database." + GetDatabaseError(),
                               "VacuumRecipes()");
        } else {
            SetInfoBarArea("Headings", "Error",
                           "Could not successfully remove deleted recipes from the database." + GetDatabaseError(),
                           "VacuumRecipes()");
            // Nothing changed, so the list still shows what is there; a
            // reload would only wait for the same lock again.
            return;
        }
    } else {
        SetInfoBarArea("Headings", "Info", "Nothing to do, user aborted the vacuum process.", "");
    }
    StartRecipeListLoad(LoadReport::KeepOutcome);
}
