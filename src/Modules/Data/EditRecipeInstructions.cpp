#include "Modules/Custom/Custom.h"
#include "Modules/Data/Instructions.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void EditRecipeInstructions()
{
    const int line = int(GetGadgetState(RecipeList));
    if (line == -1) {
        SetInfoBarArea("Headings", "Warn", "There was no current line selected.", "");
        return;
    }
    if (GetGadgetItemValue(RecipeList, line) == 1) {
        SetInfoBarArea("Headings", "Warn", "Cannot edit a deleted recipe's instructions, recover it first.", "");
        return;
    }
    const QString record = GetGadgetItemText(RecipeList, line, RecordColumn);
    if (record.isEmpty()) {
        SetInfoBarArea("Headings", "Warn", "There was no record number found on the current line.", "");
        return;
    }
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
