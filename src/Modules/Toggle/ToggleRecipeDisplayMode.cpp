#include "Modules/Toggle/Toggle.h"

#include "Modules/Setup/Setup.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

void ToggleRecipeDisplayMode()
{
    const qint64 before = LastDisplayMode;
    QString message;
    switch (LastDisplayMode) {
    case 0:
        LastDisplayMode = 1;
        message = "Showing favourite recipes.";
        break;
    case 1:
        LastDisplayMode = 2;
        message = "Showing deleted recipes.";
        break;
    case 2:
        LastDisplayMode = 0;
        message = "Showing all recipes, Normal mode.";
        break;
    default:
        break;
    }
    if (!RunDatabaseUpdate(MasterDatabase, "UPDATE Settings SET LastDisplayMode ='" +
                                               QString::number(LastDisplayMode) + "' WHERE " + SettingsRowCondition)) {
        // The mode stays as it was: a list shown in a mode the settings do
        // not hold would say the switch happened, and a reload would only
        // wait for the same lock again.
        LastDisplayMode = before;
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(),
                       "ToggleRecipeDisplayMode()");
        return;
    }
    SetInfoBarArea("Headings", "Info", message, "");
    // A load already running keeps the mode it began with; the one asked
    // for here follows it, so the list ends up in the new mode.
    StartRecipeListLoad(LoadReport::KeepOutcome);
}
