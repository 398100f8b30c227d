#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void OpenRecipes()
{
    const QString file =
        ChooseFileToOpen("Open other recipe file", DatabaseDirectory, "Sqlite database (*.sqlite)|*.sqlite", 0);
    if (file.isEmpty()) {
        ShowMessageOk("Database file open error", "Could not open: " + file);
        return;
    }
    QString why;
    if (!SwitchRecipeDatabase(file, false, why)) {
        ShowMessageOk("Database open error", "Could not connect to: " + file);
        SetInfoBarArea("Headings", "Error",
                       "Could not connect to: " + file + " (" + why + "); the current database stays in use.",
                       "OpenRecipes()");
        return;
    }
    ImportCounter = 0;
    ForgetRecipeList();
    ActivateWindow(MainWindow);
    FocusGadget(QuickSearchText);
    SetInfoBarArea("Headings", "Info", "Loaded: " + file + " database.", "");
    SetInfoBarArea("Recipes", "", CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes"), "");
    // The report stays on the bar through the reload.
    StartRecipeListLoad(LoadReport::KeepOutcome);
}
