#include "Modules/Custom/Custom.h"
#include "Modules/Help/Help.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QPrinter>
#include <QTextEdit>

void PrintRecipeHelp()
{
    auto *editor = qobject_cast<QTextEdit *>(GetGadgetHandle(HelpText));
    if (!editor)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!CurrentDialogProvider().PrintDialog(&printer, GetWindowTitle(HelpWindow)))
        return;
    const QString pdf = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (!pdf.isEmpty())
        DeleteFilePath(pdf); // so that a file left from before cannot pass for this one
    // The document as written: the search colouring lies over it and is
    // not printed.
    editor->document()->print(&printer);
    // The printer says little about a failure: a PDF not written is one.
    if (printer.printerState() == QPrinter::Error || (!pdf.isEmpty() && GetPathSize(pdf) <= 0))
        SetInfoBarArea("Headings", "Error", "The help text could not be printed.", "PrintRecipeHelp()");
}
