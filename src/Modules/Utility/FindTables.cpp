#include "Modules/Utility/Utility.h"

// Every reader stops at "_END_", which is never a row of its own.
const char *const FieldNameTable[] = {"All fields", "Version", "Owner", "Title", "Categories", "Serves",
                                      "Source", "Ingredients", "Instructions", "PictureName", "LastUpdate",
                                      "Favourite", "Record", "_END_"};

const char *const SearchTypeTable[] = {"Sounds like", "Equal to", "Does not equal", "Greater than",
                                       "Greater than or equal to", "Less than", "Less than or equal to",
                                       "Starts with", "Ends with", "_END_"};

const char *const FileTypeTable[] = {"MealMaster MMF (*.mmf)", "SkilletBinder XML (*.sbxml)",
                                     "MasterCook I (*.mxp)", "MasterCook II (*.mx2)",
                                     "Now You're Cooking (*.nyc)", "Food Data Exchange (*.fdx)",
                                     "RecipeML (*.xml;*.recipeml)", "Standard text (*.txt)", "_END_"};

QStringList TableRows(const char *const *table)
{
    QStringList rows;
    for (int i = 0; QByteArrayView(table[i]) != "_END_"; ++i)
        rows << QString::fromUtf8(table[i]);
    return rows;
}
