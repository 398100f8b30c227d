#include "Modules/Custom/Custom.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"

#include <QBuffer>
#include <QImage>
#include <QList>

namespace {

constexpr int FavouriteColumn = 10;

// The gadgets that show columns 0 to 5 of the recipe.
constexpr int HeaderFields[] = {VersionField, OwnerField, TitleField, CategoriesField, ServesField, SourceField};

} // namespace

void ShowIngredientLines(int list, const QString &ingredients)
{
    // Only entries closed by "|" are shown; "~" splits quantity, measure
    // and item into the visible columns. Split in one pass: a field of a
    // million characters may hold hundreds of thousands of entries.
    QStringList entries = ingredients.split(QLatin1Char('|'));
    entries.removeLast();
    for (QString &entry : entries) {
        entry.replace(QLatin1Char('~'), QLatin1Char('\n'));
        AddGadgetItem(list, -1, "\n" + entry);
    }
}

namespace {

// Puts a scaled copy of the picture into target, so the stored picture is
// never resized itself.
bool CopyScaledPicture(ObjectNumber picture, ObjectNumber target)
{
    const QImage *image = GetImage(GetImageHandle(picture));
    if (!image || image->isNull())
        return false;
    const QImage scaled =
        image->scaled(PictureDisplayWidth, PictureDisplayHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "BMP"))
        return false;
    return LoadImageFromMemory(target, bytes.constData(), bytes.size()) != 0;
}

} // namespace

void ShowRecipePicture(int box, ObjectNumber target, const QString &pictureName)
{
    if (pictureName.isEmpty())
        return; // the no-picture image is already shown
    // A name that leads out of the pictures folder is shown as missing.
    const QString path = StoredPicturePath(pictureName);
    if (!path.isEmpty() && GetPathSize(path) != -1) {
        // A file that does not decode (or a folder) keeps the no-picture image.
        if (LoadImageFile(target, path) && ScaleImageWithMode(target, PictureDisplayWidth, PictureDisplayHeight, 0))
            SetGadgetState(box, GetImageHandle(target));
        return;
    }
    if (CopyScaledPicture(MissingPictureImage, target))
        SetGadgetState(box, GetImageHandle(target));
}

void DisplayRecipe()
{
    CurrentLine = int(GetGadgetState(RecipeList));
    if (CurrentLine == -1) {
        SetInfoBarArea("Headings", "Info", "There was no current line selected.", "");
        return;
    }
    const QString record = GetGadgetItemText(RecipeList, CurrentLine, RecordColumn);
    if (record.isEmpty()) {
        SetInfoBarArea("Headings", "Error", "There was no record number found on the current line.",
                       "DisplayRecipe()");
        return;
    }
    ClearMainFormRecipeData();

    QList<QStringList> rows;
    bool cut = false;
    if (!ReadRecipeRows("Recipes", record, "DisplayRecipe()", &rows, &cut))
        return;

    for (const QStringList &columns : rows) {
        for (int c = 0; c < 6; ++c)
            SetGadgetText(HeaderFields[c], KillQuote(columns[c]));
        ShowIngredientLines(IngredientList, KillQuote(columns[6]));
        SetGadgetText(InstructionsEditor, KillQuote(columns[7]));
        ShowRecipePicture(RecipePicture, DisplayPicture, KillQuote(columns[8]));
        if (columns[FavouriteColumn] == QLatin1String("1"))
            SetGadgetState(FavouriteIndicator, GetImageHandle(FavouriteRecipeIcon));
        else
            SetGadgetState(FavouriteIndicator, GetImageHandle(NormalRecipeIcon));
    }
    if (cut)
        SetInfoBarArea("Headings", "Warn", CutRecipeNote(record) + " Edit the recipe to keep it shorter, or delete it.",
                       "");
    else
        SetInfoBarArea("Headings", "Info", "Recipe: " + record + ", Title: " + GetGadgetText(TitleField), "");
}
