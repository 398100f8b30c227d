#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Events.h"
#include "Toolkit/Windows.h"

namespace {

// What each secondary window's opener adds: the event numbers of its Escape
// and Return keys (0: none) and whether it has tooltips.
struct SecondaryWindow {
    int window;
    int escapeEvent;
    int returnEvent;
    bool toolTips;
};

constexpr SecondaryWindow SecondaryWindows[] = {
    {RecipeFormWindow, 343, 0, true},    {AboutWindow, 344, 0, false},         {FindWindow, 345, 346, true},
    {ImportProgressWindow, 0, 0, false}, {SetupWindow, 347, 0, true},          {PrintWindow, 353, 0, true},
    {PictureWindow, 348, 0, true},       {ExportWindow, 349, 385, true},         {HelpWindow, 350, 351, false},
    {InstructionsWindow, 352, 0, true},  {QuickImportWindow, 354, 0, true},    {TransferWindow, 355, 356, false},
};

const SecondaryWindow *Find(int window)
{
    for (const SecondaryWindow &w : SecondaryWindows)
        if (w.window == window)
            return &w;
    return nullptr;
}

} // namespace

int OpenSecondaryWindowCheck(int window)
{
    if (window == HelpWindow || FormOpen != 1)
        return 1;
    const bool shortText = window == FindWindow || window == SetupWindow;
    SetInfoBarArea("Headings", "Warn",
                   shortText ? "Another program window is still open."
                             : "Another program window is still open, close that one first.",
                   "");
    return 0;
}

void ReportWindowNotOpened(const QString &opener)
{
    SetInfoBarArea("Headings", "Error", "The program window could not be opened.", opener);
}

void SecondaryWindowOpened(int window, const QString &title)
{
    const SecondaryWindow *w = Find(window);
    if (!w)
        return;
    // Help asked for from another secondary window leaves that window's
    // state alone, so closing help cannot free the main window under it.
    const bool overAnother = window == HelpWindow && FormOpen == 1;
    if (window == HelpWindow)
        HelpOverWindow = overAnother ? 1 : 0;
    if (!overAnother) {
        FormOpen = 1;
        SetWindowDisabled(MainWindow, 1);
    }
    ApplyCheckBoxBrush();
    if (w->toolTips)
        SelectWindowToolTips(window);
    if (w->escapeEvent)
        AddWindowShortcut(window, 27, w->escapeEvent);
    if (w->returnEvent)
        AddWindowShortcut(window, 13, w->returnEvent);
    if (window == AboutWindow || overAnother) {
        SetWindowTitle(window, title);
    } else {
        FormTitle = title;
        SetWindowTitle(window, FormTitle);
    }
}
