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

    // The row the window was opened for is selected again. A window opened
    // for no row (-1) leaves the selection as it is: the row shown beside
    // the list stays the row the commands act on.
    const int row = CurrentLine >= 0 && CurrentLine < CountGadgetItems(RecipeList) ? CurrentLine
                                                                                    : int(GetGadgetState(RecipeList));
    if (row >= 0) {
        LastLine(RecipeList, row);
        SetGadgetState(RecipeList, row);
        SetGadgetItemState(RecipeList, row, ItemStateSelected);
    }

    // The transfer's listing wrote the other file's count on the bar; the
    // count the main window keeps is its own list's.
    if (window == TransferWindow)
        SetInfoBarArea("Recipes", "", QString::number(CountGadgetItems(RecipeList)), "");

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
