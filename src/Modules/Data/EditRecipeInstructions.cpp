#include "Modules/Custom/Custom.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Data/Instructions.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void EditRecipeInstructions()
{
    SelectedRecipeWarnings warnings;
    warnings.deleted = "Cannot edit a deleted recipe's instructions, recover it first.";
    int line = -1;
    const QString record = SelectedRecipeRecord(&line, warnings);
    if (record.isEmpty())
        return;
    // The row and record of a window already open stay untouched.
    if (!OpenSecondaryWindowCheck(InstructionsWindow))
        return;
    if (!OpenInstructionsWindow()) {
        ReportWindowNotOpened("EditRecipeInstructions()");
        return;
    }
    CurrentLine = line;
    CurrentRecord = record;
    SecondaryWindowOpened(InstructionsWindow, "Edit SkilletBinder recipe instructions");
    RemoveBorders(InstructionsEdit);

    // What the main window shows is edited; the database is not read again.
    SetGadgetText(InstructionsEdit, GetGadgetText(InstructionsEditor));
    SetInfoBarArea("Headings", "Info", "Edit SkilletBinder recipe instructions", "");
    ActivateWindow(InstructionsWindow);
    FocusGadget(InstructionsEdit);
}
