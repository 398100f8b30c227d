// A stored picture name is data, never a path: the own XML export embeds
// only pictures inside the pictures folder, and a recipe whose name leads
// elsewhere (from another person's database) goes out without its picture,
// said on the bar and in the error log.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Export/Export.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QDir>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

namespace {

constexpr int ExportCommand = 320; // Alt+E
constexpr int OwnXmlType = 0;
constexpr int OwnXmlPattern = 5;

void Insert(const QString &title, const QString &picture)
{
    ASSERT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES('v1.40b', 'Ann', ?, 'Soups', '2', 'Book', "
        "'1~l~water|', 'Boil it all.', ?, '2013-02-24', '0', '0')",
        {title, picture}));
}

// Every stretch of the file's Base64, whatever byte of the file a picture's
// data would start at: none may be in an export.
QList<QByteArray> Base64Stretches(const QByteArray &bytes)
{
    QList<QByteArray> stretches;
    for (int start = 0; start < 3; ++start)
        stretches << bytes.mid(start).toBase64().left(20);
    return stretches;
}

TEST(ExportPictureName, ANameLeadingOutOfThePicturesFolderTakesNoFileAlong)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QByteArray secret = "Account 4711, PIN 0815: written down so it is never forgotten.\n";
    ASSERT_TRUE(WriteBytes(run.folder.File("secret.txt"), secret));
    ASSERT_TRUE(QDir().mkpath(run.folder.File("Pictures/sub")));
    const QByteArray picture = "the bytes of a picture that is really ours";
    ASSERT_TRUE(WriteBytes(run.folder.File("Pictures/ours.jpg"), picture));
    const QByteArray database = ReadBytes(DatabaseFile).left(4096);

    const struct {
        const char *title;
        QString name;
    } outside[] = {
        {"Parent", "../secret.txt"},
        {"Climbing", "../../secret.txt"},
        {"Database", "../Database/Skillet_Binder_v1.40b.sqlite"},
        {"Absolute", run.folder.File("secret.txt")},
        {"Dotted", "./../secret.txt"},
        {"Down and up", "sub/../../secret.txt"},
        {"Parent itself", ".."},
        {"Backslash", "..\\secret.txt"},
    };
    for (const auto &c : outside)
        Insert(c.title, c.name);
    Insert("Ours", "ours.jpg");
    run.Pump();

    run.Send(MenuEvent, MainWindow, 0, ExportCommand);
    ASSERT_TRUE(WindowExists(ExportWindow));
    SetGadgetState(ExportSearchType, 0);
    SetGadgetState(ExportSearchField, 0);
    SetGadgetText(ExportSearchText, "");
    SetGadgetState(ExportFileType, OwnXmlType);
    const QString path = run.folder.File("all.sbxml");
    run.dialogs.files.append({{path}, 0});
    run.Send(GadgetEvent, ExportWindow, ExportRunButton, 0, EventTypeLeftClick);

    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished Exporting 9 records. Exported without their pictures: 8, see the error log.");
    const QByteArray written = ReadBytes(path);
    EXPECT_FALSE(written.contains(secret));
    for (const QByteArray &stretch : Base64Stretches(secret))
        EXPECT_FALSE(written.contains(stretch)) << stretch.constData();
    for (const QByteArray &stretch : Base64Stretches(database))
        EXPECT_FALSE(written.contains(stretch)) << stretch.constData();
    // Our own picture still travels inside the file.
    EXPECT_TRUE(written.contains(picture.toBase64()));

    const QString log = QString::fromUtf8(ReadBytes(ErrorLogFile));
    for (const auto &c : outside) {
        SCOPED_TRACE(c.title);
        EXPECT_TRUE(log.contains(QString("Recipe [%1]: its picture name [%2] is not a plain file name: it could "
                                         "lead outside the pictures folder; the recipe is exported without its "
                                         "picture.")
                                     .arg(c.title, c.name)))
            << log.toStdString();
    }
    EXPECT_TRUE(log.contains("ExportSkilletBinderFile()"));
    EXPECT_FALSE(log.contains("[Ours]"));

    // Read back, the recipes are whole but for the pictures: no name that
    // leads anywhere, and our own picture under its name.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DELETE FROM Recipes"));
    ASSERT_TRUE(QFile::remove(run.folder.File("Pictures/ours.jpg")));
    EXPECT_EQ(ImportRecipeFile(path, OwnXmlPattern).stored, 9);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes WHERE Instructions = 'Boil it all.' AND Source = 'Book'"),
              "9");
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes WHERE PictureName = ''"), "8");
    EXPECT_EQ(ReadBytes(run.folder.File("Pictures/ours.jpg")), picture);
    EXPECT_EQ(QDir(run.folder.File("Pictures")).entryList(QDir::Files), QStringList({"ours.jpg"}));
}

} // namespace
