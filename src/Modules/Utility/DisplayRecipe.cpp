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

const RecipeDisplay MainRecipeDisplay = {
    RecipeList,
    {VersionField, OwnerField, TitleField, CategoriesField, ServesField, SourceField},
    IngredientList,
    InstructionsEditor,
    RecipePicture,
    DisplayPicture,
    0,
    FavouriteIndicator,
    "Recipes",
    "DisplayRecipe()",
    " Edit the recipe to keep it shorter, or delete it.",
    ClearMainFormRecipeData,
};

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

void DisplayListRecipe(const RecipeDisplay &display, int *line)
{
    *line = int(GetGadgetState(display.list));
    if (*line == -1) {
        SetInfoBarArea("Headings", "Info", "There was no current line selected.", "");
        return;
    }
    const QString record = GetGadgetItemText(display.list, *line, RecordColumn);
    if (record.isEmpty()) {
        SetInfoBarArea("Headings", "Error", "There was no record number found on the current line.",
                       display.procedure);
        return;
    }
    display.clear();

    QList<QStringList> rows;
    bool cut = false;
    if (!ReadRecipeRows(display.table, record, display.procedure, &rows, &cut))
        return;

    for (const QStringList &columns : rows) {
        for (int c = 0; c < 6; ++c)
            SetGadgetText(display.headerFields[c], KillQuote(columns[c]));
        ShowIngredientLines(display.ingredientList, KillQuote(columns[6]));
        SetGadgetText(display.instructionsEditor, KillQuote(columns[7]));
        const QString picture = KillQuote(columns[8]);
        if (picture.isEmpty() && display.noPictureImage)
            SetGadgetState(display.picture, GetImageHandle(display.noPictureImage));
        else
            ShowRecipePicture(display.picture, display.pictureImage, picture);
        if (columns[FavouriteColumn] == QLatin1String("1"))
            SetGadgetState(display.favouriteIndicator, GetImageHandle(FavouriteRecipeIcon));
        else
            SetGadgetState(display.favouriteIndicator, GetImageHandle(NormalRecipeIcon));
    }
    if (cut)
        SetInfoBarArea("Headings", "Warn", CutRecipeNote(record) + display.cutAdvice, "");
    else
        SetInfoBarArea("Headings", "Info", "Recipe: " + record + ", Title: " + GetGadgetText(display.headerFields[2]),
                       "");
}

void DisplayRecipe()
{
    DisplayListRecipe(MainRecipeDisplay, &CurrentLine);
}
