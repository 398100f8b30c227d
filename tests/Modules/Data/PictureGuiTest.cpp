// Attaching a picture in the recipe form and viewing a recipe's picture in
// the picture window, run through the whole program in a scratch folder.
#include "FileTargets.h"
#include "ProgramSupport.h"

#include "Modules/Data/Pictures.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Threads.h"
#include "Toolkit/Windows.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;
using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

namespace {

QByteArray PngBytes(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes a file below the run's folder, making its folders.
QString PutFile(ProgramRun &run, const QString &relative, const QByteArray &bytes)
{
    const QString path = run.folder.File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
}

// The gadgets of the recipe form that attaching a picture works on.
void OpenFormStandIn()
{
    ASSERT_TRUE(OpenOwnedWindow(RecipeFormWindow, 0, 0, 670, 675, QString(), WindowCaptionClose,
                                GetWindowHandle(MainWindow)));
    CreateImageBox(FormPicture, 5, 5, 145, 245, GetImageHandle(FormPictureImage));
    CreateEditField(FormPictureName, 160, 5, 250, 20, QString());
    CreateImageButton(FormPictureButton, 160, 40, 45, 45, GetImageHandle(43));
    SecondaryWindowOpened(RecipeFormWindow, "Add new SkilletBinder entry");
}

void Attach(ProgramRun &run, const QString &path)
{
    run.dialogs.files.append({{path}, 0});
    run.Send(GadgetEvent, RecipeFormWindow, FormPictureButton, 0, EventTypeLeftClick);
}

QStringList PictureFiles(ProgramRun &run)
{
    return QDir(run.folder.File("Pictures")).entryList(QDir::Files, QDir::Name);
}

QString InfoLevel()
{
    return GetGadgetText(InfoBarLevelLabel);
}

QString InfoText()
{
    return GetGadgetText(InfoBarMessageLabel);
}

// Lists every recipe: titles starting with nothing.
void LoadList(ProgramRun &run)
{
    SetGadgetState(QuickSearchType, 7);
    SetGadgetText(QuickSearchText, QString());
    run.Send(MenuEvent, MainWindow, 0, QuickSearchShortcut);
    do {
        WaitForRecipeListLoad();
        run.Pump();
    } while (RecipeListLoadRunning());
}

TEST(PictureAttach, CopiesShowsAndNeverTakesAnotherPicturesName)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    LoadList(run); // start-up's load reports when applied
    OpenFormStandIn();
    SetInfoBarArea("Headings", "Info", "before", "");

    const QByteArray red = PngBytes(60, 40, Qt::red);
    const QByteArray blue = PngBytes(30, 90, Qt::blue);
    const QString first = PutFile(run, "Photos/cake.png", red);
    const QString second = PutFile(run, "Other/cake.png", blue);

    Attach(run, first);
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].kind, "open");
    EXPECT_EQ(run.dialogs.shown[0].title, "Select picture to attach");
    EXPECT_EQ(run.dialogs.shown[0].text,
              "Jpeg (*.jpg *.jpeg *.jfif)|*.jpg;*.jpeg;*.jfif|Bitmap (*.bmp)|*.bmp|Targa (*.tga)|*.tga|Tiff "
              "(*.tif)|*.tif|Png (*.png)|*.png|Icon (*.ico)|*.ico|All files (*.*)|*.*");
    EXPECT_EQ(PictureFiles(run), QStringList{"cake.png"});
    EXPECT_EQ(ReadBytes(run.folder.File("Pictures/cake.png")), red);
    EXPECT_EQ(GetGadgetText(FormPictureName), "cake.png");
    EXPECT_EQ(GetGadgetState(FormPicture), GetImageHandle(EditPicture));
    EXPECT_EQ(GetImageWidth(EditPicture), 145);
    EXPECT_EQ(GetImageHeight(EditPicture), 245);
    auto *box = qobject_cast<QLabel *>(GetGadgetHandle(FormPicture));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->pixmap().size(), QSize(145, 245));
    EXPECT_EQ(box->pixmap().toImage().pixelColor(70, 120), QColor(Qt::red));
    EXPECT_EQ(InfoLevel(), "Information");
    EXPECT_EQ(InfoText(), "Picture: cake.png attached to the recipe.");

    // Another picture under the same name goes beside it, not over it and
    // not replaced by it.
    Attach(run, second);
    EXPECT_EQ(PictureFiles(run), (QStringList{"cake (2).png", "cake.png"}));
    EXPECT_EQ(ReadBytes(run.folder.File("Pictures/cake.png")), red);
    EXPECT_EQ(ReadBytes(run.folder.File("Pictures/cake (2).png")), blue);
    EXPECT_EQ(GetGadgetText(FormPictureName), "cake (2).png");
    EXPECT_EQ(box->pixmap().toImage().pixelColor(70, 120), QColor(Qt::blue));

    // The same pictures again reuse their files; so does a file chosen
    // from the pictures folder itself.
    for (const QString &path : {first, second, run.folder.File("Pictures/cake (2).png")}) {
        Attach(run, path);
        EXPECT_EQ(PictureFiles(run).size(), 2) << path.toStdString();
    }
    EXPECT_EQ(GetGadgetText(FormPictureName), "cake (2).png");

    // Cancelling changes nothing and says nothing.
    SetInfoBarArea("Headings", "Info", "before", "");
    run.Send(GadgetEvent, RecipeFormWindow, FormPictureButton, 0, EventTypeLeftClick);
    EXPECT_EQ(GetGadgetText(FormPictureName), "cake (2).png");
    EXPECT_EQ(InfoText(), "before");
    EXPECT_EQ(PictureFiles(run).size(), 2);
}

TEST(PictureAttach, FailuresReportAndKeepTheFormsPicture)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    OpenFormStandIn();
    const QString good = PutFile(run, "Photos/good.png", PngBytes(10, 10, Qt::green));
    Attach(run, good);
    ASSERT_EQ(GetGadgetText(FormPictureName), "good.png");

    // A file with a control character in its name, a path naming a parent
    // folder, a file that is gone, and a file no decoder reads.
    const QString control = PutFile(run, "Photos/bad\x01name.png", PngBytes(10, 10, Qt::red));
    const QString damaged = PutFile(run, "Photos/damaged.jpg", QByteArray("this is no picture at all"));
    struct Case {
        QString path;
        const char *message;
        QStringList files;
    };
    const Case cases[] = {
        {control, "Selected recipe picture wasn't copied so cannot be loaded.", {"good.png"}},
        {run.folder.File("Photos/.."), "Selected recipe picture wasn't copied so cannot be loaded.", {"good.png"}},
        {run.folder.File("Photos/gone.png"), "Selected recipe picture wasn't copied so cannot be loaded.",
         {"good.png"}},
        // The damaged file's copy goes once it is found unreadable.
        {damaged, "Selected picture was missing or damaged and unloadable.", {"good.png"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Attach(run, c.path);
        EXPECT_EQ(InfoLevel(), "Error");
        EXPECT_EQ(InfoText(), c.message);
        EXPECT_EQ(PictureFiles(run), c.files);
        EXPECT_EQ(GetGadgetText(FormPictureName), "good.png");
        auto *box = qobject_cast<QLabel *>(GetGadgetHandle(FormPicture));
        EXPECT_EQ(box->pixmap().toImage().pixelColor(70, 120), QColor(Qt::green));
        // A good picture chosen next: the bar ends on it, not on the refusal.
        Attach(run, good);
        EXPECT_EQ(InfoLevel(), "Information");
        EXPECT_EQ(InfoText(), "Picture: good.png attached to the recipe.");
    }
    // Nothing was written next to the run's folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(run.folder.Path()).absoluteFilePath("../gone.png")));

    // A pictures folder that cannot take files.
    ASSERT_TRUE(QDir(run.folder.File("Pictures")).removeRecursively());
    ASSERT_TRUE(WriteBytes(run.folder.File("Pictures"), "not a folder"));
    Attach(run, good);
    EXPECT_EQ(InfoText(), "Selected recipe picture wasn't copied so cannot be loaded.");
}

// A pipe, a device, a socket or a folder chosen as the picture (typed into
// the file dialog) is refused at once with its reason, and so is a file
// larger than any picture the program shows: nothing is copied, nothing is
// left in the pictures folder. The kind is asserted first, so a missing
// check fails here rather than hanging on the pipe.
TEST(PictureAttach, OnlyPlainFilesWithinTheLimitAreCopied)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    OpenFormStandIn();
    const QString good = PutFile(run, "Photos/good.png", PngBytes(10, 10, Qt::green));
    Attach(run, good);
    ASSERT_EQ(GetGadgetText(FormPictureName), "good.png");
    const auto everything = [&] {
        return QDir(run.folder.File("Pictures")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                           QDir::NoDotAndDotDot);
    };
    const auto refused = [&](const QString &path, const QString &why) {
        EXPECT_EQ(InfoLevel(), "Error");
        EXPECT_EQ(InfoText(), "Selected recipe picture wasn't copied so cannot be loaded: " + path + ". " + why + ".");
        EXPECT_EQ(everything(), QStringList{"good.png"});
        EXPECT_EQ(GetGadgetText(FormPictureName), "good.png");
    };
    TestSupport::ForEachReadTarget("target.png", [&](const TestSupport::ReadTarget &t,
                                                     const TestSupport::ScratchFolder &, const QString &path) {
        Attach(run, path);
        refused(path, t.refusal);
        Attach(run, good);
        EXPECT_EQ(InfoLevel(), "Information");
        EXPECT_EQ(InfoText(), "Picture: good.png attached to the recipe.");
    });

    // One byte over the limit, and empty on disk.
    const QString huge = run.folder.File("Photos/huge.png");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(LargestImportedPicture + 1));
    }
    Attach(run, huge);
    refused(huge, "It is " + QString::number(LargestImportedPicture + 1) +
                      " bytes, more than a picture may have (" + QString::number(LargestImportedPicture) + ")");
}

// ---- the picture window -------------------------------------------------------

void Insert(const QString &title, const QString &picture, const QString &deleted = "0")
{
    ASSERT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES('', '', ?, '', '', '', '', '', ?, '', '0', ?)",
        {title, picture, deleted}))
        << GetDatabaseError().toStdString();
}

int RowOf(const QString &title)
{
    for (int r = 0; r < CountGadgetItems(RecipeList); ++r)
        if (GetGadgetItemText(RecipeList, r, 0) == title)
            return r;
    return -1;
}

void DoubleClickPicture(ProgramRun &run)
{
    run.Send(GadgetEvent, MainWindow, RecipePicture, 0, EventTypeLeftDoubleClick);
}

QSize ViewShown()
{
    auto *label = qobject_cast<QLabel *>(GetGadgetHandle(PictureView));
    return label ? label->pixmap().size() : QSize();
}

TEST(PictureView, OpensOnTheSelectedPictureAndEscapeClosesIt)
{
    ProgramRun run([](TestSupport::ScratchFolder &folder) {
        QDir().mkpath(folder.File("Pictures"));
        WriteBytes(folder.File("Pictures/small.png"), PngBytes(200, 100, Qt::red));
        WriteBytes(folder.File("Pictures/wide.png"), PngBytes(1600, 400, Qt::blue));
    });
    ASSERT_EQ(run.started, 1);
    Insert("Small", "small.png");
    Insert("Wide", "wide.png");
    Insert("Gone", "gone.png");
    LoadList(run);

    struct Case {
        const char *title;
        QSize shown; // small pictures keep their size, large ones fit the window
        QColor colour;
    };
    const Case cases[] = {
        {"Small", {200, 100}, Qt::red},
        {"Wide", {780, 195}, Qt::blue},
        {"Gone", {GetImageWidth(MissingPictureImage), GetImageHeight(MissingPictureImage)}, QColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const int row = RowOf(c.title);
        ASSERT_GE(row, 0);
        SetGadgetState(RecipeList, row);
        run.Pump();
        DoubleClickPicture(run);

        ASSERT_TRUE(WindowExists(PictureWindow));
        EXPECT_EQ(FormOpen, 1);
        EXPECT_TRUE(IsWindowDisabled(MainWindow));
        EXPECT_EQ(GetWindowTitle(PictureWindow), "View the current recipe picture");
        EXPECT_EQ(InfoText(), "View the current recipe picture");
        EXPECT_EQ(ViewShown(), c.shown);
        if (c.colour.isValid()) {
            const QImage shown = qobject_cast<QLabel *>(GetGadgetHandle(PictureView))->pixmap().toImage();
            EXPECT_EQ(shown.pixelColor(c.shown.width() / 2, c.shown.height() / 2), c.colour);
        }
        // Centred in its frame.
        const QRect at = GetGadgetHandle(PictureView)->geometry();
        EXPECT_NEAR(2 * at.x() + at.width(), 2 * 5 + 780, 1);
        EXPECT_NEAR(2 * at.y() + at.height(), 2 * 5 + 580, 1);

        // The Escape key of the picture window closes it.
        ClearEvents();
        QWidget *focus = GetWindowHandle(PictureWindow);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus, &release);
        run.Pump();
        EXPECT_FALSE(WindowExists(PictureWindow));
        EXPECT_EQ(FormOpen, 0);
        EXPECT_FALSE(IsWindowDisabled(MainWindow));
        EXPECT_EQ(GetGadgetState(RecipeList), row);
    }
}

TEST(PictureView, RefusalsLeaveTheWindowClosed)
{
    ProgramRun run([](TestSupport::ScratchFolder &folder) {
        QDir().mkpath(folder.File("Pictures"));
        WriteBytes(folder.File("Pictures/cake.png"), PngBytes(20, 20, Qt::red));
    });
    ASSERT_EQ(run.started, 1);
    Insert("Plain", "");
    Insert("Removed", "cake.png", "1");
    Insert("Cake", "cake.png");
    LoadList(run);

    struct Case {
        const char *title; // nullptr: no row selected
        bool otherWindowOpen;
        const char *level;
        const char *message;
    };
    const Case cases[] = {
        {nullptr, false, "Error", "There was no record number found on the current line."},
        {"Removed", false, "Warning", "Cannot view a deleted recipe's picture, recover it first."},
        {"Plain", false, "Warning", "There was no picture found for (Plain) in the database."},
        {"Cake", true, "Warning", "Another program window is still open, close that one first."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        SetGadgetState(RecipeList, c.title ? RowOf(c.title) : -1);
        run.Pump();
        if (c.otherWindowOpen)
            OpenFormStandIn();
        DoubleClickPicture(run);
        EXPECT_FALSE(WindowExists(PictureWindow));
        EXPECT_EQ(InfoLevel(), c.level);
        EXPECT_EQ(InfoText(), c.message);
    }
    EXPECT_EQ(FormTitle, "Add new SkilletBinder entry");
}

TEST(PictureView, FailedQueryIsReported)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert("Cake", "cake.png");
    LoadList(run);
    SetGadgetState(RecipeList, RowOf("Cake"));
    run.Pump();
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Recipes"));
    DoubleClickPicture(run);
    EXPECT_FALSE(WindowExists(PictureWindow));
    EXPECT_EQ(InfoLevel(), "Error");
    EXPECT_EQ(InfoText(), "The database query failed. no such table: recipes");
    EXPECT_EQ(FormOpen, 0);
}

} // namespace
