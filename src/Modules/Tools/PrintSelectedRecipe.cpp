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
    const QString pdf = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (!pdf.isEmpty())
        DeleteFilePath(pdf); // so that a file left from before cannot pass for this one
    page->print(&printer);
    // The printer says little about a failure: a PDF that was not written
    // is one too.
    if (printer.printerState() == QPrinter::Error || (!pdf.isEmpty() && GetPathSize(pdf) <= 0))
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
