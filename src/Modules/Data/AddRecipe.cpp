#include "Modules/Custom/Custom.h"
#include "Modules/Data/Data.h"
#include "Modules/Database/Database.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

void AddRecipe()
{
    if (!OpenSecondaryWindowCheck(RecipeFormWindow))
        return;
    if (!OpenRecipeWindow()) {
        ReportWindowNotOpened("AddRecipe()");
        return;
    }
    RecipeForm = RecipeFormState();
    PrepareRecipeForm("Add new SkilletBinder entry");

    // Only shown: the number the database gives on saving may differ.
    const QString n = QString::number(ParseInteger(LastRecord("Recipes")) + 1);
    SetWindowTitle(RecipeFormWindow, FormTitle + "   --   (Record number: " + n + " ?)");
    SetGadgetText(FormRecordField, n + " ?");
    SetInfoBarArea("Headings", "Info", FormTitle + "   --   Record number: " + n + " ?", "");

    ActivateWindow(RecipeFormWindow);
    FocusGadget(FormVersionField);
}
