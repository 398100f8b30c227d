#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void ReopenRecipes()
{
    QString why;
    if (!SwitchRecipeDatabase(DatabaseFile, true, why)) {
        ShowMessageOk("Database open error",
                      "There was a serious problem attempting to connect to Skillet Binder v1.40b system database. "
                      "Could be corrupt or open by some other process. Exit Skillet Binder and try again.");
        SetInfoBarArea("Headings", "Error",
                       "Could not reopen " + DatabaseFile + " (" + why + "); the current database stays in use.",
                       "ReopenRecipes()");
        return;
    }
    ImportCounter = 0;
    ForgetRecipeList();
    ActivateWindow(MainWindow);
    FocusGadget(QuickSearchText);
    SetInfoBarArea("Headings", "Info", "Welcome to Skillet Binder v1.40b, Have a nice day.", "");
    SetInfoBarArea("Recipes", "", CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes"), "");
    // The report stays on the bar through the reload.
    StartRecipeListLoad(LoadReport::KeepOutcome);
}
