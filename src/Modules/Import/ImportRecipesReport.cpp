#include "Modules/Custom/Custom.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void ImportRecipesReport()
{
    if (FormOpen == 1) {
        SetInfoBarArea("Headings", "Warn", "Another program window is still open, close that one first.", "");
        return;
    }
    if (!OpenImportReportWindow()) {
        SetInfoBarArea("Headings", "Error", "The program window could not be opened.", "ImportRecipesReport()");
        return;
    }
    FormOpen = 1;
    SetWindowDisabled(MainWindow, 1);
    FormTitle = "Importing recipes, please wait...";
    SetWindowTitle(ImportProgressWindow, FormTitle);
    SetInfoBarArea("Headings", "Info", FormTitle, "");
    ActivateWindow(ImportProgressWindow);
    FocusGadget(ImportReportTitle);
}

void ShowImportFileNames(const QString &path)
{
    const QString text = "Reading file: " + GetFileNamePart(path);
    if (ShowImportCounter == 1 && WindowExists(ImportProgressWindow))
        SetWindowTitle(ImportProgressWindow, text);
    else
        SetInfoBarArea("Headings", "Info", text, "");
}
