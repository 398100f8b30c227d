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
    {"Food Data Exchange (*.fdx)|*.fdx|", nullptr, nullptr, "Food Data Exchange"},
    {"MasterCook I (*.mxp)|*.mxp|", Pick<ImportReader>(ImportMasterCookFile), Pick<ImportLineReader>(ImportMasterCookFile),
     "MasterCook"},
    {"MasterCook II (*.mx2)|*.mx2|", ImportMasterCook2File, nullptr, "MasterCook II"},
    {"MealMaster MMF (*.mmf)|*.mmf|", Pick<ImportReader>(ImportMealMasterFile), Pick<ImportLineReader>(ImportMealMasterFile),
     "MealMaster"},
    {"Now You're Cooking (*.nyc)|*.nyc|", Pick<ImportReader>(ImportNowYoureCookingFile),
     Pick<ImportLineReader>(ImportNowYoureCookingFile), "Now You're Cooking"},
    {"SkilletBinder XML (*.sbxml)|*.sbxml|", nullptr, nullptr, "Skillet Binder v1.40b"},
    {"RecipeML (*.xml;*.recipeml)|*.xml;*.recipeml", nullptr, nullptr, "RecipeML"},
};
