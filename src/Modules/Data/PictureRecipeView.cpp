#include "Modules/Custom/Custom.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Database/Database.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

namespace {

// The picture's room inside its container.
constexpr int ViewLeft = 5;
constexpr int ViewTop = 5;
constexpr int ViewWidth = 780;
constexpr int ViewHeight = 580;

// Shows the picture whole, shrunk to the room when larger and centred in it.
void ShowViewPicture(const QString &name)
{
    ObjectNumber picture = MissingPictureImage;
    const QString path = StoredPicturePath(name);
    if (!path.isEmpty() && GetPathSize(path) >= 0 && LoadImageFile(ViewPicture, path)) {
        picture = ViewPicture;
        const int w = GetImageWidth(picture);
        const int h = GetImageHeight(picture);
        if (w > ViewWidth || h > ViewHeight) {
            const double scale = qMin(double(ViewWidth) / w, double(ViewHeight) / h);
            ScaleImageWithMode(picture, qMax(1, qRound(w * scale)), qMax(1, qRound(h * scale)), 0);
        }
    }
    const int w = qMin(GetImageWidth(picture), ViewWidth);
    const int h = qMin(GetImageHeight(picture), ViewHeight);
    MoveGadget(PictureView, ViewLeft + (ViewWidth - w) / 2, ViewTop + (ViewHeight - h) / 2, w, h);
    SetGadgetState(PictureView, GetImageHandle(picture));
}

} // namespace

void PictureRecipeView()
{
    SelectedRecipeWarnings warnings;
    warnings.noLine.clear();
    warnings.deleted = "Cannot view a deleted recipe's picture, recover it first.";
    warnings.noRecordLevel = "Error";
    int line = -1;
    const QString record = SelectedRecipeRecord(&line, warnings);
    if (record.isEmpty())
        return;
    const QString title = GetGadgetItemText(RecipeList, line, 0);

    if (!RunDatabaseQueryWithValues(RecipeDatabase, "SELECT PictureName FROM recipes WHERE Record = ?", {record})) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "PictureRecipeView()");
        return;
    }
    QString name;
    while (FetchNextRow(RecipeDatabase))
        name = KillQuote(GetColumnText(RecipeDatabase, 0, MaximumFieldLength, nullptr));
    if (!EndDatabaseQuery(RecipeDatabase)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "PictureRecipeView()");
        return;
    }
    if (name.isEmpty()) {
        SetInfoBarArea("Headings", "Warn", "There was no picture found for (" + title + ") in the database.", "");
        return;
    }

    // The open window's row stays its own: a refused request changes nothing.
    if (!OpenSecondaryWindowCheck(PictureWindow))
        return;
    if (!OpenPictureWindow()) {
        ReportWindowNotOpened("PictureRecipeView()");
        return;
    }
    CurrentLine = line;
    SecondaryWindowOpened(PictureWindow, "View the current recipe picture");
    ShowViewPicture(name);
    SetInfoBarArea("Headings", "Info", FormTitle, "");
    ActivateWindow(PictureWindow);
    FocusGadget(PictureView);
}
