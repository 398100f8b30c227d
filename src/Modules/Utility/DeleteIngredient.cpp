#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Utility/IngredientLines.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"

void DeleteIngredient()
{
    CommitOpenCellEdit(FormIngredientList);
    const int row = int(GetGadgetState(FormIngredientList));
    if (row == -1)
        return;
    RemoveGadgetItem(FormIngredientList, row);
    // The list would select a neighbour; a second press (a double click on
    // the button) must not take that line too.
    SetGadgetState(FormIngredientList, -1);
}
