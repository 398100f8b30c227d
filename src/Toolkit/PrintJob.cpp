#include "Toolkit/PrintJob.h"

#include "Toolkit/Dialogs.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"

#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The document of a web view or rich editor; nullptr for other gadgets.
QTextDocument *DocumentOf(int gadget)
{
    const int kind = GetGadgetKind(gadget);
    if (kind != GadgetKindRichEditor && kind != GadgetKindWebView)
        return nullptr;
    auto *view = qobject_cast<QTextEdit *>(GetGadgetHandle(gadget));
    return view ? view->document() : nullptr;
}

} // namespace

PrintJob::PrintJob(const QString &documentName, double marginMillimetres)
    : printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!documentName.isEmpty())
        printer->setDocName(documentName);
    if (marginMillimetres >= 0)
        printer->setPageMargins(QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                                QPageLayout::Millimeter);
}

PrintJob::~PrintJob() = default;

bool PrintJob::Ask(const QString &title)
{
    return CurrentDialogProvider().PrintDialog(printer.get(), title);
}

QString PrintJob::PdfFile() const
{
    return printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
}

void PrintJob::SetPdfFile(const QString &fileName)
{
    printer->setOutputFileName(fileName);
}

bool PrintJob::Print(int gadget)
{
    QTextDocument *document = DocumentOf(gadget);
    if (!document)
        return false;
    document->print(printer.get());
    return printer->printerState() != QPrinter::Error;
}

void PrintJob::Preview(int gadget)
{
    QTextDocument *document = DocumentOf(gadget);
    if (!document)
        return;
    CurrentDialogProvider().PrintPreview(printer.get(), [document](QPrinter *p) { document->print(p); });
}
