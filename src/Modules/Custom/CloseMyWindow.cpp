#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

namespace {

void ReportClosed(const QString &title)
{
    SetInfoBarArea("Headings", "Info", "Window (" + title + ") closed, resources freed.", "");
}

} // namespace

void CloseMyWindow(int window)
{
    if (window == MainWindow)
        return;
    // Help opened over another window closes alone: that window still
    // holds the main window and the shared state.
    if (window == HelpWindow && HelpOverWindow == 1) {
        HelpOverWindow = 0;
        const QString title = GetWindowTitle(HelpWindow);
        RemoveToolTipW(HelpWindow);
        CloseNumberedWindow(HelpWindow);
        ReportClosed(title);
        return;
    }
    if (window == HelpWindow)
        HelpOverWindow = 0;

    const QString title = FormTitle;
    RemoveToolTipW(window);
    CloseNumberedWindow(window);

    SetWindowDisabled(MainWindow, 0);
    ActivateWindow(MainWindow);
    FocusGadget(RecipeList);

    LastLine(RecipeList, CurrentLine);
    SetGadgetState(RecipeList, CurrentLine);
    // Row -1 would mean every row to the list: no row is selected then.
    if (CurrentLine >= 0)
        SetGadgetItemState(RecipeList, CurrentLine, ItemStateSelected);

    FormOpen = 0;
    CurrentLine = -1;
    CurrentRecord.clear();
    FormTitle.clear();

    ReportClosed(title);
}

void LastLine(int gadget, int row)
{
    EnsureListRowVisible(gadget, row);
}
