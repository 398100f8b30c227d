#include "Modules/Custom/Custom.h"
#include "Modules/Data/Data.h"
#include "Modules/Database/Database.h"
#include "Modules/Data/Instructions.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"

namespace {

void ReportFailure(const QString &reason)
{
    SetInfoBarArea("Headings", "Error", "The database query failed. " + reason, "SaveRecipeInstructions()");
}

// Whether the recipe is still in the database; reports when it cannot tell
// or it is gone.
bool RecipeStillThere(const QString &record)
{
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "SELECT Record FROM Recipes WHERE Record = ?", {record})) {
        ReportFailure(GetDatabaseError());
        return false;
    }
    bool found = FetchNextRow(RecipeDatabase);
    QString error = GetDatabaseError();
    if (!EndDatabaseQuery(RecipeDatabase)) {
        found = false;
        error = GetDatabaseError();
    }
    if (!found)
        ReportFailure(error.isEmpty() ? "Recipe " + record + " is no longer in the database." : error);
    return found;
}

} // namespace

void SaveRecipeInstructions()
{
    const QString shown = GetGadgetText(InstructionsEdit);
    const QString record = CurrentRecord;

    // A failed save keeps the editor open with its text, so nothing typed
    // is lost; an UPDATE that finds no recipe counts as failed.
    if (TrimSpaces(shown).size() > MaximumFieldLength) {
        SetInfoBarArea("Headings", "Warn",
                       "The instructions are longer than " + FormatInteger(MaximumFieldLength) +
                           " characters: shorten them to save.",
                       "");
        return;
    }
    if (!RecipeStillThere(record))
        return;
    if (!RunDatabaseUpdateWithValues(RecipeDatabase, "UPDATE Recipes SET Instructions = ? WHERE Record = ?",
                                     {TrimSpaces(shown), record})) {
        if (IsDuplicateError())
            SetInfoBarArea("Headings", "Error", DuplicateRecipeMessage(), "SaveRecipeInstructions()");
        else
            ReportFailure(GetDatabaseError());
        return;
    }

    // The display shows what was stored: closing reselects the same row,
    // which does not show the recipe again.
    SetGadgetText(InstructionsEditor, TrimSpaces(shown));
    if (MessageSave == 1)
        ShowMessageBox("Changed instructions for: " + record, "saved to the database.", MessageBoxIconInformation);
    const QString confirmation = "Changed instructions for: " + record + " saved to the database.";
    SetInfoBarArea("Headings", "Info", confirmation, "");
    CloseMyWindow(InstructionsWindow);
    // Posted, so the close's own report does not hide it.
    PostInfoBarReport("Info", confirmation);
}
