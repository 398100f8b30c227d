#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Data/Data.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

#include <QRegularExpression>

namespace {

constexpr int IngredientRowColour = 0xA9A9A9;

void Warn(const QString &message)
{
    SetInfoBarArea("Headings", "Warn", message, "");
}

// One row per entry ended by "|"; text after the last "|" is not shown
// but kept for the save. Cells are set one by one, so a line feed stored in
// an entry stays in its cell.
void ShowIngredients(const QString &ingredients)
{
    QStringList entries = ingredients.split(u'|');
    RecipeForm.ingredientTail = entries.takeLast();
    RecipeForm.entries = entries;
    for (int i = 0; i < entries.size(); ++i) {
        AddGadgetItem(FormIngredientList, -1, "\n\n\n");
        const QStringList cells = IngredientCells(entries[i]);
        for (int column = 1; column <= 3; ++column) {
            SetGadgetItemText(FormIngredientList, i, cells[column - 1], column);
            SetGadgetCellColour(FormIngredientList, i, ColourKindBackground, IngredientRowColour, column);
        }
        SetGadgetItemValue(FormIngredientList, i, i + 1);
    }
}

// Stored text is shown as it is: the form is where it gets changed, so
// nothing is unquoted or cut here.
void ShowField(int gadget, const QString &stored, const QString &shown)
{
    SetGadgetText(gadget, shown);
    RecipeForm.kept.append({gadget, GetGadgetText(gadget), stored});
}

// A stored year-month-day date shows as day/month/year; any other text
// (an older database's «24/02/2013») shows as it is stored.
QString ShownDate(const QString &stored)
{
    static const QRegularExpression iso("^\\d{4}-\\d{1,2}-\\d{1,2}$");
    return iso.match(stored).hasMatch() ? IsoDate(stored, "Normal") : stored;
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

// A field stored longer than the program keeps is read cut (and cut is
// set): saving the form then stores the cut text.
QString Column(int index, bool &cut)
{
    bool columnCut = false;
    const QString text = GetColumnText(RecipeDatabase, index, MaximumFieldLength, &columnCut);
    cut = cut || columnCut;
    return text;
}

void ShowRecipeRow(bool &cut)
{
    const ObjectNumber db = RecipeDatabase;
    const int fields[] = {FormVersionField, FormOwnerField, FormTitleField, FormCategoriesField, FormServesField,
                          FormSourceField};
    for (int c = 0; c < 6; ++c) {
        const QString text = Column(c, cut);
        ShowField(fields[c], text, text);
    }
    ShowIngredients(Column(6, cut));
    const QString instructions = Column(7, cut);
    ShowField(FormInstructionsEditor, instructions, instructions);
    ShowPicture(Column(8, cut));
    const QString date = Column(9, cut);
    ShowField(FormLastUpdateField, date, ShownDate(date));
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
    SelectedRecipeWarnings warnings;
    warnings.deleted = "Cannot edit a deleted recipe, recover it first.";
    int line = -1;
    const QString record = SelectedRecipeRecord(&line, warnings);
    if (record.isEmpty())
        return;
    const qint64 deleted = GetGadgetItemValue(RecipeList, line);
    if (!OpenSecondaryWindowCheck(RecipeFormWindow))
        return;
    if (!OpenRecipeWindow()) {
        ReportWindowNotOpened("EditRecipe()");
        return;
    }
    CurrentLine = line;
    CurrentRecord = record;
    RecipeForm = RecipeFormState();
    RecipeForm.editing = true;
    RecipeForm.record = record;
    RecipeForm.line = line;
    RecipeForm.deleted = deleted;
    PrepareRecipeForm("Edit old SkilletBinder entry");

    // A form that could not be filled would save empty fields over the
    // recipe, so it closes instead.
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "Select * FROM Recipes WHERE Record = ? ORDER BY Title ASC",
                                    {record})) {
        CloseUnread("The database query failed. " + GetDatabaseError());
        return;
    }
    bool found = false;
    bool cut = false;
    while (FetchNextRow(RecipeDatabase)) {
        found = true;
        ShowRecipeRow(cut);
    }
    if (!EndDatabaseQuery(RecipeDatabase)) {
        CloseUnread("The database query failed. " + GetDatabaseError());
        return;
    }
    if (!found) {
        CloseUnread("The database query failed. There is no recipe with the record number " + record + ".");
        return;
    }

    const QString r = GetGadgetText(FormRecordField);
    SetWindowTitle(RecipeFormWindow, FormTitle + "   --   (Record number: " + r + ")");
    if (cut)
        Warn(CutRecipeNote(r) + " Saving the form stores it as shown.");
    else
        SetInfoBarArea("Headings", "Info", FormTitle + "   --   Record number: " + r, "");
    ActivateWindow(RecipeFormWindow);
    FocusGadget(FormVersionField);
}
