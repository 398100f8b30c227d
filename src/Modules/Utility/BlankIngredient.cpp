#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Utility/IngredientLines.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"

void BlankIngredient()
{
    // A cell still being edited keeps its text.
    CommitOpenCellEdit(FormIngredientList);
    AddGadgetItem(FormIngredientList, -1, "\n\n\n");
    const int row = CountGadgetItems(FormIngredientList) - 1;
    SetGadgetCellColour(FormIngredientList, row, ColourKindBackground, 0xA9A9A9, -1);
}
