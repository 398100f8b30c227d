#include "Modules/Custom/Custom.h"
#include "Modules/Data/RecipeCommands.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"

QString SelectedRecipeRecord(int *line, const SelectedRecipeWarnings &warnings)
{
    const int row = int(GetGadgetState(RecipeList));
    *line = row;
    if (row == -1 && !warnings.noLine.isEmpty()) {
        SetInfoBarArea("Headings", "Warn", warnings.noLine, "");
        return {};
    }
    // Item value 1 marks a deleted recipe's row.
    if (row != -1 && !warnings.deleted.isEmpty() && GetGadgetItemValue(RecipeList, row) == 1) {
        SetInfoBarArea("Headings", "Warn", warnings.deleted, "");
        return {};
    }
    const QString record = row == -1 ? QString() : GetGadgetItemText(RecipeList, row, RecordColumn);
    if (record.isEmpty())
        SetInfoBarArea("Headings", warnings.noRecordLevel, warnings.noRecord, "");
    return record;
}
