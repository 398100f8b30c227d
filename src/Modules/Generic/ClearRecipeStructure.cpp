#include "Modules/Generic/Generic.h"

void ClearRecipeStructure()
{
    RecipeRecord = RecipeRecordType{};
}
