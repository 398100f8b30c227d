#include "Modules/Custom/Custom.h"
#include "Modules/Help/Help.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/PrintJob.h"
#include "Toolkit/Windows.h"

void PrintRecipeHelp()
{
    if (GetGadgetKind(HelpText) != GadgetKindRichEditor)
        return;
    PrintJob job;
    if (!job.Ask(GetWindowTitle(HelpWindow)))
        return;
    const QString pdf = job.PdfFile();
    if (!pdf.isEmpty())
        DeleteFilePath(pdf); // so that a file left from before cannot pass for this one
    // The document as written: the search colouring lies over it and is
    // not printed.
    const bool printed = job.Print(HelpText);
    // The printer says little about a failure: a PDF not written is one.
    if (!printed || (!pdf.isEmpty() && GetPathSize(pdf) <= 0))
        SetInfoBarArea("Headings", "Error", "The help text could not be printed.", "PrintRecipeHelp()");
}
