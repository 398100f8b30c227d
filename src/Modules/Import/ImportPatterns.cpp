#include "Modules/Import/Import.h"

namespace {

// Overloads are named by their exact type.
template <typename Reader>
constexpr Reader Pick(Reader reader)
{
    return reader;
}

} // namespace

const ImportPattern ImportPatterns[ImportPatternCount] = {
    {"Food Data Exchange (*.fdx)|*.fdx|", Pick<ImportReader>(ImportFoodDataExchangeFile), nullptr,
     Pick<ImportXmlReader>(ImportFoodDataExchangeFile), "Food Data Exchange"},
    {"MasterCook I (*.mxp)|*.mxp|", Pick<ImportReader>(ImportMasterCookFile), Pick<ImportLineReader>(ImportMasterCookFile),
     nullptr, "MasterCook"},
    {"MasterCook II (*.mx2)|*.mx2|", Pick<ImportReader>(ImportMasterCook2File), nullptr,
     Pick<ImportXmlReader>(ImportMasterCook2File), "MasterCook II"},
    {"MealMaster MMF (*.mmf)|*.mmf|", Pick<ImportReader>(ImportMealMasterFile), Pick<ImportLineReader>(ImportMealMasterFile),
     nullptr, "MealMaster"},
    {"Now You're Cooking (*.nyc)|*.nyc|", Pick<ImportReader>(ImportNowYoureCookingFile),
     Pick<ImportLineReader>(ImportNowYoureCookingFile), nullptr, "Now You're Cooking"},
    {"SkilletBinder XML (*.sbxml)|*.sbxml|", Pick<ImportReader>(ImportSkilletBinderFile), nullptr,
     Pick<ImportXmlReader>(ImportSkilletBinderFile), "Skillet Binder v1.40b"},
    {"RecipeML (*.xml;*.recipeml)|*.xml;*.recipeml", Pick<ImportReader>(ImportRecipeMLFile), nullptr,
     Pick<ImportXmlReader>(ImportRecipeMLFile), "RecipeML"},
};
