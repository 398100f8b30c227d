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

QStringList IngredientCells(const QString &entry)
{
    QStringList cells = entry.split(u'~');
    while (cells.size() < 3)
        cells << QString();
    if (cells.size() > 3)
        cells = QStringList({cells[0], cells[1], cells.mid(2).join(u'~')});
    return cells;
}
