// A stored picture name that leads out of the pictures folder ("../", an
// absolute path, from a database made elsewhere) is never followed: the
// main window, the recipe form and the picture window show it as missing.
#include "ProgramSupport.h"

#include "Modules/Data/Pictures.h"
#include "Modules/Database/Database.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

#include <QImage>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

constexpr int EditShortcut = 326; // Ctrl+E

TEST(PictureOutside, NamesLeadingOutOfThePicturesFolderAreShownAsMissing)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    QImage red(40, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(run.folder.File("outside.png")));
    ASSERT_TRUE(red.save(run.folder.File("Pictures/inside.png")));

    const QStringList names = {"../outside.png", run.folder.File("outside.png"), "./../outside.png", "inside.png"};
    for (const QString &name : names)
        ASSERT_TRUE(RunDatabaseUpdateWithValues(
            RecipeDatabase,
            "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
            "PictureName, LastUpdate, Favourite, Deleted) VALUES('1', 'Ann', ?, '', '', '', '', '', ?, "
            "'2013-02-24', '0', '0')",
            {"Recipe " + QString::number(names.indexOf(name)), name}));
    StartRecipeListLoad();
    WaitForRecipeListLoad();
    run.Pump();
    ASSERT_EQ(CountGadgetItems(RecipeList), names.size());

    EXPECT_EQ(StoredPicturePath("inside.png"), PicturesDirectory + "inside.png");
    for (int row = 0; row < names.size(); ++row) {
        const QString &name = names[row];
        SCOPED_TRACE(name.toStdString());
        const bool inside = name == "inside.png";
        EXPECT_EQ(StoredPicturePath(name).isEmpty(), !inside);

        SetGadgetState(RecipeList, row);
        run.Pump();
        const QImage *shown = GetImage(GetGadgetState(RecipePicture));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->pixelColor(shown->width() / 2, shown->height() / 2) == QColor(Qt::red), inside);

        run.Send(MenuEvent, MainWindow, 0, EditShortcut);
        ASSERT_TRUE(WindowExists(RecipeFormWindow));
        EXPECT_EQ(GetGadgetState(FormPicture), inside ? EditPicture : MissingPictureImage);
        CloseMyWindow(RecipeFormWindow);
        run.Pump();

        PictureRecipeView();
        run.Pump();
        ASSERT_TRUE(WindowExists(PictureWindow));
        EXPECT_EQ(GetGadgetState(PictureView), inside ? ViewPicture : MissingPictureImage);
        CloseMyWindow(PictureWindow);
        run.Pump();
    }
}

} // namespace
