#include "Modules/Custom/Custom.h"
#include "Modules/Help/Help.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QTextEdit>

void PrintRecipeHelp()
{
    auto *editor = qobject_cast<QTextEdit *>(GetGadgetHandle(HelpText));
    if (!editor)
        return;
    // The document as written: the search colouring lies over it and is
    // not printed.
    if (PrintTextDocument(GetWindowTitle(HelpWindow), *editor->document()) < 0)
        SetInfoBarArea("Headings", "Error", "The help text could not be printed.", "PrintRecipeHelp()");
}
