#include "Modules/Custom/Custom.h"
#include "Modules/Data/Data.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int IngredientRowColour = 0xA9A9A9;

void Warn(const QString &message)
{
    SetInfoBarArea("Headings", "Warn", message, "");
}

// One row per entry ended by "|"; text after the last "|" is not shown.
void ShowIngredients(const QString &ingredients)
{
    const qsizetype n = CountSubstring(ingredients, "|");
    for (qsizetype i = 1; i <= n; ++i) {
        const QString entry = ReplaceText(GetTextField(ingredients, i, "|"), "~", "\n");
        AddGadgetItem(FormIngredientList, -1, "\n" + entry);
        for (int column = 1; column <= 3; ++column)
            SetGadgetCellColour(FormIngredientList, int(i - 1), ColourKindBackground, IngredientRowColour, column);
    }
}

void ShowPicture(const QString &name)
{
    if (name.isEmpty()) {
        SetGadgetState(FormPicture, GetImageHandle(NoPictureImage));
        return;
    }
    // A name that leads out of the pictures folder is shown as missing.
    const QString path = StoredPicturePath(name);
    if (path.isEmpty() || GetPathSize(path) == -1) {
        SetGadgetState(FormPicture, GetImageHandle(MissingPictureImage));
        SetGadgetText(FormPictureName, name);
        return;
    }
    // A picture that cannot be shown is dropped: the form keeps image 40
    // and a save stores no picture name.
    if (LoadImageFile(EditPicture, path) && ScaleImageWithMode(EditPicture, PictureEditWidth, PictureEditHeight, 0)) {
        SetGadgetState(FormPicture, GetImageHandle(EditPicture));
        SetGadgetText(FormPictureName, name);
    }
}

void ShowRecipeRow()
{
    const ObjectNumber db = RecipeDatabase;
    SetGadgetText(FormVersionField, KillQuote(GetColumnText(db, 0)));
    SetGadgetText(FormOwnerField, KillQuote(GetColumnText(db, 1)));
    SetGadgetText(FormTitleField, KillQuote(GetColumnText(db, 2)));
    SetGadgetText(FormCategoriesField, KillQuote(GetColumnText(db, 3)));
    SetGadgetText(FormServesField, KillQuote(GetColumnText(db, 4)));
    SetGadgetText(FormSourceField, KillQuote(GetColumnText(db, 5)));
    ShowIngredients(KillQuote(GetColumnText(db, 6)));
    SetGadgetText(FormInstructionsEditor, KillQuote(GetColumnText(db, 7)));
    ShowPicture(KillQuote(GetColumnText(db, 8)));
    SetGadgetText(FormLastUpdateField, IsoDate(GetColumnText(db, 9), "Normal"));
    const QString favourite = GetColumnText(db, 10);
    SetGadgetState(FormFavouriteBox, ParseInteger(favourite));
    if (favourite == QLatin1String("0"))
        SetGadgetState(FormFavouriteIcon, GetImageHandle(NormalRecipeIcon));
    else if (favourite == QLatin1String("1"))
        SetGadgetState(FormFavouriteIcon, GetImageHandle(FavouriteRecipeIcon));
    SetGadgetText(FormRecordField, GetColumnText(db, 12));
}

// Posted after the close, so the recipe shown again does not hide it.
void CloseUnread(const QString &message)
{
    CloseMyWindow(RecipeFormWindow);
    PostInfoBarReport("Error", message);
}

} // namespace

void EditRecipe()
{
    // The shared row and record change only once the form opens, so a
    // refusal leaves another open window's row alone.
    const int line = int(GetGadgetState(RecipeList));
    if (line == -1) {
        Warn("There was no current line selected.");
        return;
    }
    const qint64 deleted = GetGadgetItemValue(RecipeList, line);
    if (deleted == 1) {
        Warn("Cannot edit a deleted recipe, recover it first.");
        return;
    }
    const QString record = GetGadgetItemText(RecipeList, line, RecordColumn);
    if (record.isEmpty()) {
        Warn("There was no record number found on the current line.");
        return;
    }
    if (!OpenSecondaryWindowCheck(RecipeFormWindow))
        return;
    if (!OpenRecipeWindow()) {
        ReportWindowNotOpened("EditRecipe()");
        return;
    }
    CurrentLine = line;
    CurrentRecord = record;
    RecipeForm = {true, record, line, deleted};
    PrepareRecipeForm("Edit old SkilletBinder entry");

    // A form that could not be filled would save empty fields over the
    // recipe, so it closes instead.
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "Select * FROM Recipes WHERE Record = ? ORDER BY Title ASC",
                                    {record})) {
        CloseUnread("The database query failed. " + GetDatabaseError());
        return;
    }
    bool found = false;
    while (FetchNextRow(RecipeDatabase)) {
        found = true;
        ShowRecipeRow();
    }
    EndDatabaseQuery(RecipeDatabase);
    if (!found) {
        CloseUnread("The database query failed. There is no recipe with the record number " + record + ".");
        return;
    }

    const QString r = GetGadgetText(FormRecordField);
    SetWindowTitle(RecipeFormWindow, FormTitle + "   --   (Record number: " + r + ")");
    SetInfoBarArea("Headings", "Info", FormTitle + "   --   Record number: " + r, "");
    ActivateWindow(RecipeFormWindow);
    FocusGadget(FormVersionField);
}
