#include "Modules/Custom/Custom.h"
#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Data/Data.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"

RecipeFormState RecipeForm;

void PrepareRecipeForm(const QString &title)
{
    SecondaryWindowOpened(RecipeFormWindow, title);
    RemoveBorders(FormIngredientList);
    SetListIconEditable(FormIngredientList);
    RemoveBorders(FormInstructionsEditor);
    SetGadgetText(FormLastUpdateField, TodayDate);
}
