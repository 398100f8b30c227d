#include "Modules/Custom/Custom.h"
#include "Modules/Data/Printing.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// The page window 7 shows, once it has loaded one.
QTextDocument *LoadedPage()
{
    auto *browser = qobject_cast<QTextBrowser *>(GetGadgetHandle(PrintView));
    if (!browser || GetGadgetText(PrintView).isEmpty() || browser->document()->isEmpty())
        return nullptr;
    return browser->document();
}

// A PDF written to its end: a full disk cuts it before its end marker.
bool WholePdf(const QString &path)
{
    const qint64 size = GetPathSize(path);
    const ObjectNumber file = size > 0 ? OpenFileToRead(NewObjectNumber, path) : 0;
    if (!file)
        return false;
    QByteArray tail(qMin<qint64>(size, 32), Qt::Uninitialized);
    SeekFilePosition(file, size - tail.size());
    const bool read = ReadFileData(file, tail.data(), tail.size()) == tail.size();
    CloseFile(file);
    return read && tail.contains("%%EOF");
}

void SetUpPrinter(QPrinter &printer)
{
    printer.setDocName(GetWindowTitle(PrintWindow));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

} // namespace

void PrintSelectedRecipe()
{
    QTextDocument *page = LoadedPage();
    if (!page)
        return;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    if (!CurrentDialogProvider().PrintDialog(&printer, "Print Selected Recipe"))
        return;
    // A PDF is written beside the chosen file and takes its place only when
    // written: an old PDF of that name stays until the new one exists.
    const QString pdf = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    const QString beside = pdf.isEmpty() ? QString() : CreateFileBeside(pdf);
    if (!pdf.isEmpty() && beside.isEmpty()) {
        SetInfoBarArea("Headings", "Error", "The recipe could not be printed.", "PrintSelectedRecipe()");
        return;
    }
    if (!beside.isEmpty())
        printer.setOutputFileName(beside);
    page->print(&printer);
    // The printer says little about a failure: a PDF that was not written
    // is one too.
    bool printed = printer.printerState() != QPrinter::Error;
    if (!beside.isEmpty()) {
        printed = printed && WholePdf(beside) && RenameFileOver(beside, pdf);
        if (!printed)
            DeleteFilePath(beside);
    }
    if (!printed)
        SetInfoBarArea("Headings", "Error", "The recipe could not be printed.", "PrintSelectedRecipe()");
}

void PreviewSelectedRecipe()
{
    QTextDocument *page = LoadedPage();
    if (!page)
        return;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    CurrentDialogProvider().PrintPreview(&printer, [page](QPrinter *p) { page->print(p); });
}
