#include "Modules/Toggle/ToggleSetupOption.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Menus.h"

void ToggleSetupOption(const SetupToggle &toggle)
{
    qint64 &option = *toggle.option;
    QString message;
    // The option is set before its side effect: installing the tooltips
    // looks at it.
    if (option == 1) {
        option = 0;
        if (toggle.turnedOff)
            toggle.turnedOff();
        message = toggle.offMessage;
    } else if (option == 0) {
        option = 1;
        if (toggle.turnedOn)
            toggle.turnedOn();
        message = toggle.onMessage;
    }
    // Stored at once in the program's own database, so the choice survives
    // a crash; a failure is written again at shutdown.
    RunDatabaseUpdate(MasterDatabase, QString("UPDATE Settings SET ") + toggle.column + "='" +
                                          QString::number(option) + "' WHERE " + SettingsRowCondition);
    SetMenuItemChecked(MainMenu, toggle.menuItem, option != 0);
    SetMenuItemChecked(RecipeListPopupMenu, toggle.popupItem, option != 0);
    SetInfoBarArea("Headings", "Info", message, "");
}
