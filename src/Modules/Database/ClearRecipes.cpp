#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"

namespace {

const char *const CreateTitleOnlyRecipesTable =
    "CREATE TABLE IF NOT EXISTS Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, "
    "Source TEXT, Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, "
    "Deleted TEXT, Record INTEGER PRIMARY KEY AUTOINCREMENT, UNIQUE(Title) ON CONFLICT FAIL)";

void Abandon(const QString &message)
{
    const QString error = GetDatabaseError();
    RunDatabaseUpdate(RecipeDatabase, "ROLLBACK");
    SetInfoBarArea("Headings", "Warn", message + error, "ClearRecipes()");
}

} // namespace

void ClearRecipes()
{
    const int answer = ShowMessageBox(
        "Recipe database deletion",
        "The database is about to be emptied of ALL recipes. Are you sure that you want to do this???",
        MessageBoxYesNoCancel | MessageBoxDefaultSecond); // Return must not empty it
    if (answer != MessageResultYes) {
        SetInfoBarArea("Headings", "Info", "Nothing to do, user abandoned emptying the recipe database.", "");
        return;
    }
    if (RecipeDatabase == 0) {
        SetInfoBarArea("Headings", "Warn", "Recipe database isn't open, nothing to do.", "");
        return;
    }
    WaitForRecipeListLoad();

    // Both or neither: a failed CREATE must not leave the file without a
    // Recipes table.
    if (!RunDatabaseUpdate(RecipeDatabase, "BEGIN")) {
        SetInfoBarArea("Headings", "Warn", "Could not drop the old recipes table. " + GetDatabaseError(),
                       "ClearRecipes()");
        return;
    }
    if (!RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Recipes")) {
        Abandon("Could not drop the old recipes table. ");
        return;
    }
    if (!RunDatabaseUpdate(RecipeDatabase, CreateTitleOnlyRecipesTable)) {
        Abandon("Could not create the new recipes table. ");
        return;
    }
    if (!RunDatabaseUpdate(RecipeDatabase, "COMMIT")) {
        Abandon("Could not create the new recipes table. ");
        return;
    }

    ImportCounter = 0;
    ForgetRecipeList();
    SetInfoBarArea("Headings", "Warn", "Recipe database was successfully emptied.", "");
    SetInfoBarArea("Recipes", "", CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes"), "");
    // The report stays on the bar through the reload.
    StartRecipeListLoad(LoadReport::KeepOutcome);
}
