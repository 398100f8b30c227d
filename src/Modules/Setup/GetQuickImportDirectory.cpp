#include "Modules/Custom/Custom.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Gadgets.h"

void GetQuickImportDirectory()
{
    const QString folder = ChooseFolder("Set the quick import path", QString());
    if (folder.isEmpty()) {
        SetInfoBarArea("Headings", "Warn", "Nothing to do, user cancelled the quick import directory setup.",
                       "GetQuickImportDirectory()");
        return;
    }
    // The option itself changes only when the window is saved.
    SetGadgetText(SetupFolderField, folder);
    SetInfoBarArea("Headings", "Info", "Quick import directory is: " + folder, "GetQuickImportDirectory()");
}
