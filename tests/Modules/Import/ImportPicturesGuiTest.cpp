// Pictures that imported recipes carry stay in Pictures/ only for recipes
// the database stored: not for a duplicate, a refused recipe or a file that
// was undone, and a picture the disk could not take whole is not linked.
#include "FileSizeLimit.h"
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

constexpr int FoodDataExchangePattern = 0;
constexpr int ImportCommand = 321; // Alt+I

QByteArray Recipe(const QByteArray &title, const QByteArray &item, const QByteArray &picture = {},
                  const QByteArray &pictureName = "dish")
{
    QByteArray image;
    if (!picture.isEmpty())
        image = "<RecipeImage FileType='jpg' FileName='" + pictureName + "'>" + picture.toBase64() + "</RecipeImage>";
    return "<Recipe Name='" + title + "' Servings='2'><RecipeIngredients><RecipeIngredient Quantity='1' Unit='c' "
           "Ingredient='" + item + "'/></RecipeIngredients>" + image + "</Recipe>";
}

QByteArray File(const QByteArray &recipes)
{
    return "<fdx><Recipes>" + recipes + "</Recipes></fdx>";
}

QStringList Pictures()
{
    return QDir(PicturesDirectory).entryList(QDir::Files, QDir::Name);
}

QString PictureOf(const QString &title)
{
    return CountRecords("SELECT PictureName FROM Recipes WHERE Title = '" + title + "'");
}

TEST(ImportPictures, KeptOnlyForStoredRecipesAndNeverTwice)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ASSERT_TRUE(Pictures().isEmpty());
    // The database refuses one recipe, as a full table or a trigger would.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "CREATE TEMP TRIGGER Refuse BEFORE INSERT ON Recipes "
                                                  "WHEN NEW.Title = 'Refused' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    TestSupport::WriteBytes(run.folder.File("a.fdx"),
                            File(Recipe("Soup", "peas", "soup picture") + Recipe("Soup", "peas", "another soup picture")
                                 + Recipe("Refused", "salt", "refused picture") + Recipe("Stew", "beef", "stew picture")
                                 + Recipe("Plain", "water")));
    const ImportFileResult first = ImportRecipeFile(run.folder.File("a.fdx"), FoodDataExchangePattern);
    EXPECT_EQ(first.stored, 3);
    EXPECT_EQ(first.duplicates, 1);
    EXPECT_EQ(first.failed, 1);
    EXPECT_EQ(Pictures(), QStringList({"dish (2).jpg", "dish.jpg"}));
    EXPECT_EQ(TestSupport::ReadBytes(PicturesDirectory + PictureOf("Soup")), "soup picture");
    EXPECT_EQ(TestSupport::ReadBytes(PicturesDirectory + PictureOf("Stew")), "stew picture");

    // The same file again: all duplicates (or refused), no picture stored twice.
    const ImportFileResult again = ImportRecipeFile(run.folder.File("a.fdx"), FoodDataExchangePattern);
    EXPECT_EQ(again.stored, 0);
    EXPECT_EQ(again.duplicates, 4);
    EXPECT_EQ(Pictures(), QStringList({"dish (2).jpg", "dish.jpg"}));

    // A file the database undoes (a full disk) leaves none of its pictures.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TRIGGER Refuse"));
    QByteArray many;
    const QByteArray directions = QByteArray("Stir well and simmer until done. ").repeated(40);
    for (int i = 0; i < 300; ++i)
        many += Recipe("Big " + QByteArray::number(i), directions, i % 30 == 0 ? "big picture " + QByteArray::number(i) : QByteArray(),
                       "big");
    TestSupport::WriteBytes(run.folder.File("big.fdx"), File(many));
    const int pages = CountRecords("PRAGMA page_count").toInt();
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "PRAGMA max_page_count = " + QString::number(pages + 12)));
    const ImportFileResult big = ImportRecipeFile(run.folder.File("big.fdx"), FoodDataExchangePattern);
    EXPECT_EQ(big.stored, 0);
    EXPECT_EQ(Pictures(), QStringList({"dish (2).jpg", "dish.jpg"}));
}

// A picture cut short by a full disk is removed and not linked; its recipe is
// stored, the user is told which picture was lost, and the file counts as not
// read cleanly: "delete after import" keeps it.
TEST(ImportPictures, APictureTheDiskCannotTakeIsNeitherLeftNorLinked)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    DeleteAfterImport = 1;
    const QByteArray large(1 << 20, 'p');
    const QString path = run.folder.File("large.fdx");
    TestSupport::WriteBytes(path, File(Recipe("Cake", "flour", large, "cake") + Recipe("Bread", "flour", "small", "bread")));
    run.dialogs.files.append({{path}, FoodDataExchangePattern});
    {
        // Room for the database, its journal and the log to grow, not for the picture.
        const qint64 largest = std::max(QFileInfo(DatabaseFile).size(), QFileInfo(ErrorLogFile).size());
        TestSupport::FileSizeLimit limit(largest + 256 * 1024);
        run.Send(MenuEvent, MainWindow, 0, ImportCommand);
    }
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "2");
    EXPECT_EQ(PictureOf("Cake"), "");
    EXPECT_EQ(PictureOf("Bread"), "bread.jpg");
    EXPECT_EQ(Pictures(), QStringList({"bread.jpg"}));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).contains("cake.jpg")) << GetGadgetText(InfoBarMessageLabel).toStdString();
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).contains("picture \"cake.jpg\" of recipe \"Cake\""));
}

// With Pictures/ not writable, only a recipe that is stored is said to be
// stored without its picture: a duplicate is not named, and its picture is
// no loss (the stored copy is the one the collection keeps).
TEST(ImportPictures, PicturesFolderNotWritableNamesOnlyStoredRecipes)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    TestSupport::WriteBytes(run.folder.File("soup.fdx"), File(Recipe("Soup", "peas")));
    ASSERT_EQ(ImportRecipeFile(run.folder.File("soup.fdx"), FoodDataExchangePattern).stored, 1);
    // A file where the folder was: nothing can be written into it, even as root.
    ASSERT_TRUE(QDir(PicturesDirectory).removeRecursively());
    ASSERT_TRUE(TestSupport::WriteBytes(QDir::cleanPath(PicturesDirectory), "not a folder"));
    TestSupport::WriteBytes(run.folder.File("b.fdx"),
                            File(Recipe("Soup", "peas", "soup picture") + Recipe("Stew", "beef", "stew picture", "stew")));
    const ImportFileResult r = ImportRecipeFile(run.folder.File("b.fdx"), FoodDataExchangePattern);
    EXPECT_EQ(r.stored, 1);
    EXPECT_EQ(r.duplicates, 1);
    EXPECT_EQ(r.picturesLost, 1);
    EXPECT_EQ(r.notices, QStringList({"b.fdx: picture \"stew.jpg\" of recipe \"Stew\" could not be written; the "
                                      "recipe is stored without it."}));
    EXPECT_FALSE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).contains("recipe \"Soup\""));
    EXPECT_FALSE(ImportFileReadCleanly(r));
}

} // namespace
