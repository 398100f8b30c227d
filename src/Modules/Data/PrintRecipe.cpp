#include "Modules/Custom/Custom.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Database/Database.h"
#include "Modules/Data/Printing.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int RecipeColumns = 13;
constexpr int RecordNumberColumn = 12;

} // namespace

void PrintRecipe()
{
    SelectedRecipeWarnings warnings;
    warnings.deleted = "Cannot print a deleted recipe, recover it first.";
    int line = -1;
    const QString record = SelectedRecipeRecord(&line, warnings);
    if (record.isEmpty())
        return;
    // The row and record of a window already open stay untouched.
    if (!OpenSecondaryWindowCheck(PrintWindow))
        return;
    if (!OpenPrintWindow()) {
        ReportWindowNotOpened("PrintRecipe()");
        return;
    }
    CurrentLine = line;
    CurrentRecord = record;
    SecondaryWindowOpened(PrintWindow, "Print Selected Recipe");
    SetWindowTitle(PrintWindow, QString());

    if (GetPathSize(RecipePrintFile) != -1)
        DeleteFilePath(RecipePrintFile);
    const ObjectNumber file = CreateNewFile(NewObjectNumber, RecipePrintFile);
    if (!file) {
        SetInfoBarArea("Headings", "Error", "Could not create the recipe print file.", "PrintRecipe()");
        return;
    }
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "Select * FROM Recipes WHERE Record = ?", {CurrentRecord})) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "PrintRecipe()");
        CloseFile(file);
        return;
    }
    QStringList columns(RecipeColumns);
    while (FetchNextRow(RecipeDatabase))
        for (int i = 0; i < RecipeColumns; ++i)
            columns[i] = GetColumnText(RecipeDatabase, i, MaximumFieldLength, nullptr);
    if (!EndDatabaseQuery(RecipeDatabase)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "PrintRecipe()");
        CloseFile(file);
        return;
    }

    for (const QString &text : RecipePrintPage(columns, PicturesDirectory, CurrentDirectory))
        WriteTextLine(file, text);
    // A page cut short by a full disk is not shown as the recipe.
    if (!CloseFile(file)) {
        SetInfoBarArea("Headings", "Error", "Could not write the recipe print file.", "PrintRecipe()");
        return;
    }
    const QString shownRecord = columns[RecordNumberColumn];
    SetWindowTitle(PrintWindow, "Print Selected Recipe   --   (Record number: " + shownRecord + ")");
    SetInfoBarArea("Headings", "Info", "Print Selected Recipe   --   Record number: " + shownRecord, "");
    ActivateWindow(PrintWindow);
    FocusGadget(PrintPrintButton);
    SetGadgetText(PrintView, RecipePrintFile);
}
