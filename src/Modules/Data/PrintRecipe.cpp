#include "Modules/Custom/Custom.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Database/Database.h"
#include "Modules/Utility/Utility.h"
#include "Modules/Data/Printing.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

namespace {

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
    QList<QStringList> rows;
    bool cut = false;
    if (!ReadRecipeRows("Recipes", CurrentRecord, "PrintRecipe()", &rows, &cut)) {
        CloseFile(file);
        return;
    }
    // The last row read wins; the record number is unique.
    const QStringList columns = rows.isEmpty() ? QStringList(RecipeColumns) : rows.last();

    for (const QString &text : RecipePrintPage(columns, PicturesDirectory, CurrentDirectory))
        WriteTextLine(file, text);
    // A page cut short by a full disk is not shown as the recipe.
    if (!CloseFile(file)) {
        SetInfoBarArea("Headings", "Error", "Could not write the recipe print file.", "PrintRecipe()");
        return;
    }
    const QString shownRecord = columns[RecordNumberColumn];
    SetWindowTitle(PrintWindow, "Print Selected Recipe   --   (Record number: " + shownRecord + ")");
    // A field stored longer than the program reads is printed cut, and said so.
    if (cut)
        SetInfoBarArea("Headings", "Warn", CutRecipeNote(shownRecord, "printed cut"), "");
    else
        SetInfoBarArea("Headings", "Info", "Print Selected Recipe   --   Record number: " + shownRecord, "");
    ActivateWindow(PrintWindow);
    FocusGadget(PrintPrintButton);
    SetGadgetText(PrintView, RecipePrintFile);
}
