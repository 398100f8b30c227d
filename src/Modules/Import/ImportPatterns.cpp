#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Toolkit/Files.h"

const ImportPattern ImportPatterns[ImportPatternCount] = {
    {"Food Data Exchange (*.fdx)|*.fdx|", nullptr, ImportFoodDataExchangeFile, "Food Data Exchange",
     "File is empty, cannot allocate memory for it.", "ImportFoodDataExchangeFile()"},
    {"MasterCook I (*.mxp)|*.mxp|", ImportMasterCookFile, nullptr, "MasterCook", nullptr, nullptr},
    {"MasterCook II (*.mx2)|*.mx2|", nullptr, ImportMasterCook2File, "MasterCook II", nullptr, nullptr},
    {"MealMaster MMF (*.mmf)|*.mmf|", ImportMealMasterFile, nullptr, "MealMaster", nullptr, nullptr},
    {"Now You're Cooking (*.nyc)|*.nyc|", ImportNowYoureCookingFile, nullptr, "Now You're Cooking", nullptr, nullptr},
    {"SkilletBinder XML (*.sbxml)|*.sbxml|", nullptr, ImportSkilletBinderFile, "Skillet Binder v1.40b", nullptr, nullptr},
    {"RecipeML (*.xml;*.recipeml)|*.xml;*.recipeml", nullptr, ImportRecipeMLFile, "RecipeML", nullptr, nullptr},
};

void ReadImportBytes(const ImportPattern &pattern, QByteArrayView bytes, const ImportRecipeSink &store,
                     ImportReadReport &report)
{
    if (bytes.isEmpty()) {
        report.emptyFile = true;
    } else if (pattern.lineReader) {
        TextLineReader lines(bytes);
        // A line longer than the store keeps is not held whole.
        lines.SetLongestLine(MaximumFieldLength);
        pattern.lineReader(lines, store, report);
    } else {
        XmlByteSource source(bytes);
        pattern.xmlReader(source, store, report);
    }
}

void ReadImportFile(const ImportPattern &pattern, ObjectNumber file, const ImportRecipeSink &store,
                    ImportReadReport &report)
{
    if (GetFileLength(file) == 0) {
        report.emptyFile = true;
    } else if (pattern.lineReader) {
        TextLineReader lines = TextLineReader::FromFile(file);
        lines.SetLongestLine(MaximumFieldLength);
        pattern.lineReader(lines, store, report);
    } else {
        XmlByteSource source = XmlByteSource::FromFile(file);
        pattern.xmlReader(source, store, report);
    }
}
