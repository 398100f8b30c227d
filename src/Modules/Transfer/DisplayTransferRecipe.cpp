#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"

#include <QList>

namespace {

constexpr int FavouriteColumn = 10;

// The gadgets that show columns 0 to 5 of the recipe.
constexpr int HeaderFields[] = {TransferVersionField,    TransferOwnerField,  TransferTitleField,
                                TransferCategoriesField, TransferServesField, TransferSourceField};

} // namespace

void DisplayTransferRecipe()
{
    // The row stays this window's own: the main list's row, which closing
    // the window selects again, is left alone.
    const int line = int(GetGadgetState(TransferList));
    if (line == -1) {
        SetInfoBarArea("Headings", "Info", "There was no current line selected.", "");
        return;
    }
    const QString record = GetGadgetItemText(TransferList, line, RecordColumn);
    if (record.isEmpty()) {
        SetInfoBarArea("Headings", "Error", "There was no record number found on the current line.",
                       "DisplayTransferRecipe()");
        return;
    }
    ClearTransferFormRecipeData();

    QList<QStringList> rows;
    bool cut = false;
    if (!ReadRecipeRows("RemoteDatabase.Recipes", record, "DisplayTransferRecipe()", &rows, &cut))
        return;

    for (const QStringList &columns : rows) {
        for (int c = 0; c < 6; ++c)
            SetGadgetText(HeaderFields[c], KillQuote(columns[c]));
        ShowIngredientLines(TransferIngredientList, KillQuote(columns[6]));
        SetGadgetText(TransferInstructionsEditor, KillQuote(columns[7]));
        // Looked up in this program's own pictures folder, not beside the
        // attached file: that is where a copy's picture will be looked for.
        const QString picture = KillQuote(columns[8]);
        if (picture.isEmpty())
            SetGadgetState(TransferPicture, GetImageHandle(TransferNoPictureImage));
        else
            ShowRecipePicture(TransferPicture, TransferDisplayPicture, picture);
        if (columns[FavouriteColumn] == QLatin1String("0"))
            SetGadgetState(TransferFavouriteIndicator, GetImageHandle(NormalRecipeIcon));
        else if (columns[FavouriteColumn] == QLatin1String("1"))
            SetGadgetState(TransferFavouriteIndicator, GetImageHandle(FavouriteRecipeIcon));
    }
    if (cut)
        SetInfoBarArea("Headings", "Warn", CutRecipeNote(record) + " It cannot be transferred.", "");
    else
        SetInfoBarArea("Headings", "Info", "Recipe: " + record + ", Title: " + GetGadgetText(TransferTitleField), "");
}

void ClearTransferFormRecipeData()
{
    SetGadgetText(TransferVersionField, QString());
    SetGadgetText(TransferOwnerField, QString());
    SetGadgetState(TransferFavouriteIndicator, GetImageHandle(NormalRecipeIcon));
    SetGadgetText(TransferTitleField, QString());
    SetGadgetText(TransferCategoriesField, QString());
    SetGadgetText(TransferServesField, QString());
    SetGadgetText(TransferSourceField, QString());
    ClearGadgetItems(TransferIngredientList);
    SetGadgetText(TransferInstructionsEditor, QString());
    SetGadgetState(TransferPicture, GetImageHandle(NoPictureImage));
}
