#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Import/Import.h"
#include "Modules/Import/ImportProgress.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

const QString InsertRecipe =
    "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
    "PictureName, LastUpdate, Favourite, Deleted) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

ImportStoreResult Store(const QString &formatName)
{
    RecipeRecordType &r = RecipeRecord;
    r.Version = "v1.40b";
    r.Owner = "Tova Quillan";
    // A title is one line («&#10;» in a file would otherwise break the list
    // row). The dictionary and the casing then see the title as the file
    // gave it; the values go into the statement as bound parameters.
    r.Title = OneLineText(r.Title);
    if (CleanBadCharacters == 1)
        r.Title = KillBadChars(r.Title);
    if (FixTitleCaseImport == 1)
        r.Title = StringMixedCase(r.Title, ' ');
    if (TrimSpaces(r.Title).isEmpty()) {
        SetInfoBarArea("Headings", "Warn", "A recipe without a title was skipped.", "");
        return ImportStoreResult::Skipped;
    }
    // The readers keep "~" and "|" out of every ingredient part; every
    // other field keeps them as the file gives them («Heat to ~90 C | stir.»).
    if (r.Source.isEmpty())
        r.Source = formatName;
    // A field no real recipe comes near means a damaged file: the recipe is
    // dropped whole, never stored cut.
    if (const QString field =
            TooLongField({r.Version, r.Owner, r.Title, r.Categories, r.Serves, r.Source, r.Ingredients, r.Instructions,
                          r.PictureName});
        !field.isEmpty()) {
        const QString warning = "The recipe \"" + TitleInWarning(r.Title) + "\" was skipped as damaged: its " + field +
                                " is longer than " + FormatInteger(MaximumFieldLength) + " characters.";
        WriteErrorLog("ImportRecipeFileSave()", warning);
        SetInfoBarArea("Headings", "Warn", warning, "");
        return ImportStoreResult::Skipped;
    }
    // The start-up date, turned once rather than for every recipe.
    static QString dateOf, storedDate;
    if (dateOf != TodayDate) {
        dateOf = TodayDate;
        storedDate = IsoDate(TodayDate, "Reverse");
    }
    r.LastUpdate = storedDate;
    r.Favourite = "0";
    r.Deleted = "0";

    if (!RunDatabaseUpdateWithValues(RecipeDatabase, InsertRecipe,
                                     {r.Version, r.Owner, r.Title, r.Categories, r.Serves, r.Source, r.Ingredients,
                                      r.Instructions, r.PictureName, r.LastUpdate, r.Favourite, r.Deleted})) {
        if (IsDuplicateError()) {
            if (ShowImportCounter == 1 && WindowExists(ImportProgressWindow))
                ImportProgressShow(ImportReportTitle, "Duplicate [" + r.Title + "]", QString());
            return ImportStoreResult::Duplicate;
        }
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "ImportRecipeFileSave()");
        return ImportStoreResult::Failed;
    }

    const QString record = DatabaseLastInsertRowId();
    if (record.isEmpty()) {
        SetInfoBarArea("Headings", "Error", "Database failed to be updated so we didn't get a new record number.",
                       "ImportRecipeFileSave()");
        return ImportStoreResult::Stored;
    }
    if (ShowImportCounter == 0) {
        ImportProgressDrainEvents();
        AddRecipeListRow(RecipeList, RepQuote(r.Title), r.Favourite, r.Deleted, record);
    }
    ++ImportCounter;
    if (ShowImportCounter == 1 && WindowExists(ImportProgressWindow))
        ImportProgressShow(ImportReportTitle, r.Title, record);
    if (WindowExists(QuickImportWindow))
        ImportProgressShow(QuickImportProgressField, "Importing: " + r.Title + " " + FormatInteger(ImportCounter),
                           QString());
    return ImportStoreResult::Stored;
}

} // namespace

ImportStoreResult ImportRecipeFileSave(const QString &formatName)
{
    const ImportStoreResult result = Store(formatName);
    ClearRecipeStructure();
    return result;
}
