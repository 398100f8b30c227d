#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Utility/IngredientLines.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"

void DeleteIngredient()
{
    CommitOpenCellEdit(FormIngredientList);
    const int row = int(GetGadgetState(FormIngredientList));
    if (row != -1)
        RemoveGadgetItem(FormIngredientList, row);
}
