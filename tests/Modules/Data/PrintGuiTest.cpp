// The print window run through the whole program: the page written to
// "Temporary/", shown, printed to PDF and previewed without any printer.
#include "FileSizeLimit.h"
#include "FileTargets.h"
#include "RecipeListSupport.h"

#include "Modules/Data/Printing.h"
#include "Toolkit/DialogsQt.h"
#include "Toolkit/Files.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Windows.h"

#include <QApplication>
#include <QColor>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

constexpr int PrintShortcut = 329; // Ctrl+P
constexpr int PrintEscape = 353;
constexpr int EditShortcut = 326;

// A picture of our own: a green bowl of soup on a yellow ground.
void WriteSoupPicture(const QString &path)
{
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(QColor(250, 220, 90));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(90, 160, 60));
    p.setPen(QPen(QColor(120, 70, 20), 8));
    p.drawChord(QRect(30, 40, 180, 160), 180 * 16, 180 * 16);
    p.end();
    ASSERT_TRUE(image.save(path, "JPG"));
}

// A poppler tool's output; empty when it failed.
QString ToolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QTextBrowser *PrintBrowser()
{
    return qobject_cast<QTextBrowser *>(GetGadgetHandle(PrintView));
}

void Press(ProgramRun &run, int button)
{
    run.Send(GadgetEvent, PrintWindow, button, 0, EventTypeLeftClick);
}

class Print : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run.started, 1);
        WriteSoupPicture(PicturesDirectory + "pea soup.jpg");
        soup = InsertRecipe({"Pea soup & R&D <test>", "0", "0", "1~cup~dried peas|2~l~water|~~GARNISH|1~tbsp~mint|",
                             "Soak the peas overnight.\nBoil < 40 minutes.\nServe hot.", "pea soup.jpg",
                             "Soup,Winter"});
        InsertRecipe({"Stale stew", "0", "1"});
        ListAll(run);
    }

    ProgramRun run;
    QString soup;
};

// Not under ThreadSanitizer: Print.PageWrittenShownAndPrintedToPdf (its runtime aborts when QProcess starts a child)
TEST_F(Print, PageWrittenShownAndPrintedToPdf)
{
    SelectTitle(run, "Pea soup & R&D <test>");
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    ASSERT_TRUE(WindowExists(PrintWindow));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(GetWindowTitle(PrintWindow), "Print Selected Recipe   --   (Record number: " + soup + ")");
    EXPECT_EQ(InfoText(), "Print Selected Recipe   --   Record number: " + soup);
    EXPECT_EQ(RecipePrintFile, CurrentDirectory + "Temporary/Skillet Binder v1.40b.Htm");

    const QByteArray file = ReadBytes(RecipePrintFile);
    EXPECT_TRUE(file.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\""));
    EXPECT_TRUE(file.contains("\r\n\r\n<meta content=\"text/html; charset=UTF-8\""));
    EXPECT_TRUE(file.contains("Title: Pea soup &amp; R&amp;D &lt;test&gt;"));

    // The view shows the recipe's texts as typed, the picture at its size.
    QTextBrowser *browser = PrintBrowser();
    ASSERT_NE(browser, nullptr);
    const QString shown = browser->toPlainText();
    EXPECT_TRUE(shown.contains("Title: Pea soup & R&D <test>")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Boil < 40 minutes."));
    EXPECT_TRUE(shown.contains("GARNISH"));
    const QVariant picture = browser->document()->resource(
        QTextDocument::ImageResource, QUrl::fromLocalFile(PicturesDirectory + "pea soup.jpg"));
    EXPECT_TRUE(picture.isValid());

    const QString pdf = run.folder.File("recipe.pdf");
    run.dialogs.printFiles << pdf;
    Press(run, PrintPrintButton);
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].kind, "print");
    EXPECT_NE(InfoLevel(), "Error");
    ASSERT_GT(GetPathSize(pdf), 0);
    if (qEnvironmentVariableIsSet("SB_KEEP_PRINT_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("SB_KEEP_PRINT_PDF"));

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString text = ToolOutput("pdftotext", {"-layout", pdf, "-"});
    for (const char *expected : {"Title: Pea soup & R&D <test>", "Servings: 4", "Categories: Soup,Winter",
                                 "Owner: Ann", "dried peas", "water", "GARNISH", "mint",
                                 "Soak the peas overnight.", "Boil < 40 minutes.", "Serve hot."})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    // The picture is on the page.
    const QString images = ToolOutput("pdfimages", {"-list", pdf});
    EXPECT_GE(images.count('\n'), 3) << images.toStdString();
}

TEST_F(Print, PreviewCancelAndFailuresAreHandled)
{
    SelectTitle(run, "Pea soup & R&D <test>");
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    ASSERT_TRUE(WindowExists(PrintWindow));

    const QString preview = run.folder.File("preview.pdf");
    run.dialogs.previewFiles << preview;
    Press(run, PrintPreviewButton);
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].kind, "preview");
    EXPECT_GT(GetPathSize(preview), 0);

    // Cancelled: nothing printed, nothing reported.
    const QString before = InfoText();
    Press(run, PrintPrintButton);
    EXPECT_EQ(run.dialogs.shown.last().kind, "print");
    EXPECT_EQ(InfoText(), before);

    // A PDF that cannot be written is reported; an old PDF of the name stays
    // whole until a new one is written whole.
    run.dialogs.printFiles << run.folder.File("no such folder/recipe.pdf");
    Press(run, PrintPrintButton);
    EXPECT_EQ(InfoLevel(), "Error");
    EXPECT_EQ(InfoText(), "The recipe could not be printed: " + run.folder.File("no such folder/recipe.pdf") + ". " +
                              QtErrorText(ENOENT) + ".");
    const QString pdf = run.folder.File("recipe.pdf");
    const QByteArray old = "%PDF-1.4 an older print\n%%EOF\n";
    ASSERT_TRUE(WriteBytes(pdf, old));
    SetInfoBarArea("Headings", "Info", "before", "");
    {
        FileSizeLimit limit(2048);
        run.dialogs.printFiles << pdf;
        Press(run, PrintPrintButton);
    }
    EXPECT_EQ(InfoLevel(), "Error");
    EXPECT_TRUE(InfoText().startsWith("The recipe could not be printed: " + pdf + ".")) << InfoText().toStdString();
    EXPECT_EQ(ReadBytes(pdf), old);
    EXPECT_EQ(QDir(run.folder.Path()).entryList({"recipe.pdf*"}, QDir::Files), QStringList({"recipe.pdf"}));
    SetInfoBarArea("Headings", "Info", "before", "");
    run.dialogs.printFiles << pdf;
    Press(run, PrintPrintButton);
    EXPECT_EQ(InfoText(), "before");
    EXPECT_TRUE(ReadBytes(pdf).startsWith("%PDF"));
    EXPECT_GT(GetPathSize(pdf), old.size());

    // Before a page is loaded Print does nothing at all.
    SetGadgetText(PrintView, QString());
    const int asked = int(run.dialogs.shown.size());
    Press(run, PrintPrintButton);
    Press(run, PrintPreviewButton);
    EXPECT_EQ(run.dialogs.shown.size(), asked);

    run.Send(MenuEvent, PrintWindow, 0, PrintEscape);
    EXPECT_FALSE(WindowExists(PrintWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_GT(GetPathSize(RecipePrintFile), 0); // the page stays
}

// Printing to a PDF onto what is not a plain file: a link is followed (the
// link stays, the file it names gets the PDF); a pipe, a folder or a device
// is refused with its reason.
TEST_F(Print, PdfOntoLinksPipesFoldersAndDevices)
{
    SelectTitle(run, "Pea soup & R&D <test>");
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    ASSERT_TRUE(WindowExists(PrintWindow));
    for (const FileTarget &t : FileTargets) {
        ScratchFolder dir;
        if (!MakeFileTarget(dir, t, "target.pdf"))
            continue; // a device where this system makes none: marked skipped
        const QString path = dir.File("target.pdf");
        const mode_t kind = FileTypeAt(path);
        SetInfoBarArea("Headings", "Info", "before", "");
        run.dialogs.printFiles << path;
        Press(run, PrintPrintButton);
        EXPECT_EQ(FileTypeAt(path), kind) << t.kind;
        EXPECT_EQ(PartFilesIn(dir), QStringList()) << t.kind;
        if (t.Refused()) {
            EXPECT_EQ(InfoLevel(), "Error") << t.kind;
            EXPECT_EQ(InfoText(), "The recipe could not be printed: " + path + ". " + t.Refusal() + ".");
        } else {
            EXPECT_EQ(InfoText(), "before") << t.kind;
            EXPECT_TRUE(ReadBytes(dir.File(t.written)).startsWith("%PDF")) << t.kind;
        }
    }
    run.Send(MenuEvent, PrintWindow, 0, PrintEscape);
}

// Qt's own print dialog tries the chosen output file by opening it before
// it closes, and on a pipe that open waits for a reader for good. The name
// is looked at first: a pipe, a device or a folder never reaches that test;
// the user is told why and the dialog stays open. Should the pipe reach it
// anyway, the reader held here keeps its open from waiting, so the test
// fails (on the dialog's own question) rather than hangs.
TEST(PrintDialog, WhatIsNotAFileNeverReachesTheDialogsOwnTest)
{
    for (const char *kind : {"pipe", "link to a pipe", "device"}) {
        SCOPED_TRACE(kind);
        ScratchFolder dir;
        const QString path = dir.File("out.pdf");
        if (!MakeTargetOfKind(dir, kind, "out.pdf"))
            continue; // the row is marked skipped
        const QString why = WhyFileCannotBeReplaced(path);
        ASSERT_FALSE(why.isEmpty());
        const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const mode_t type = FileTypeAt(path);

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Each turn of the event loop: the box is answered, the dialog's
        // Print pressed once, then the dialog cancelled.
        QStringList boxes;
        bool pressed = false;
        QTimer step;
        step.setInterval(0);
        QObject::connect(&step, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                boxes << box->text();
                box->done(QMessageBox::No);
            } else if (auto *dialog = qobject_cast<QPrintDialog *>(modal); dialog && !pressed) {
                pressed = true;
                auto *buttons = dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
                ASSERT_TRUE(buttons);
                // Queued: the timer fires again only once its turn is over.
                QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), &QPushButton::click,
                                          Qt::QueuedConnection);
            } else if (dialog) {
                dialog->reject();
            }
        });
        step.start();
        QtDialogs dialogs;
        EXPECT_FALSE(dialogs.PrintDialog(&printer, "Print Selected Recipe"));
        step.stop();
        if (reader >= 0)
            ::close(reader);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(boxes, QStringList{path + "\n" + why + "."});
        EXPECT_EQ(FileTypeAt(path), type);
    }
}

TEST_F(Print, RefusalsInTheirOrder)
{
    SelectTitle(run, "Stale stew");
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    EXPECT_FALSE(WindowExists(PrintWindow));
    EXPECT_EQ(InfoText(), "Cannot print a deleted recipe, recover it first.");

    SetGadgetState(RecipeList, -1);
    run.Pump();
    run.Send(GadgetEvent, MainWindow, PrintButton, 0, EventTypeLeftClick);
    EXPECT_EQ(InfoText(), "There was no current line selected.");

    SelectTitle(run, "Pea soup & R&D <test>");
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(WindowExists(RecipeFormWindow));
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    EXPECT_FALSE(WindowExists(PrintWindow));
    EXPECT_EQ(InfoText(), "Another program window is still open, close that one first.");
}

TEST_F(Print, MissingPictureFileAndUnwritablePage)
{
    ASSERT_TRUE(RunDatabaseUpdateWithValues(RecipeDatabase, "UPDATE Recipes SET PictureName = '' WHERE Record = ?",
                                            {soup}));
    SelectTitle(run, "Pea soup & R&D <test>");
    // The program's stand-in picture, when its folder holds one.
    WriteSoupPicture(CurrentDirectory + "MissingPrintPicture.jpg");
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(RecipePrintFile))
                    .contains("src=\"" + QUrl::fromLocalFile(CurrentDirectory + "MissingPrintPicture.jpg")
                                             .toString(QUrl::FullyEncoded) + "\""));
    EXPECT_TRUE(PrintBrowser()->toPlainText().contains("Title: Pea soup"));
    CloseMyWindow(PrintWindow);
    run.Pump();

    // Without it, words in its place.
    DeleteFilePath(CurrentDirectory + "MissingPrintPicture.jpg");
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    EXPECT_TRUE(PrintBrowser()->toPlainText().contains("_-No Picture Found For This Recipe-_"));
    CloseMyWindow(PrintWindow);
    run.Pump();

    // A page the disk cannot take whole is not shown.
    {
        TestSupport::FileSizeLimit limit(512);
        run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    }
    EXPECT_TRUE(WindowExists(PrintWindow));
    EXPECT_EQ(InfoLevel(), "Error");
    EXPECT_EQ(InfoText(), "Could not write the recipe print file.");
    EXPECT_TRUE(PrintBrowser()->toPlainText().isEmpty());
    CloseMyWindow(PrintWindow);
    run.Pump();

    // A folder where the page should be: the window opens empty, the error says why.
    DeleteFilePath(RecipePrintFile);
    QDir().mkpath(RecipePrintFile + "/x");
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    EXPECT_TRUE(WindowExists(PrintWindow));
    EXPECT_EQ(InfoLevel(), "Error");
    EXPECT_EQ(InfoText(), "Could not create the recipe print file.");
    EXPECT_TRUE(PrintBrowser()->toPlainText().isEmpty());
}

} // namespace
