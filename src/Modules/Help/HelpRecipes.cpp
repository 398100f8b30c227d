#include "Modules/Custom/Custom.h"
#include "Modules/Help/Help.h"
#include "Modules/RtfTools/RtfTools.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void HelpRecipes(const QString &topic)
{
    // Never refused: an open help window is replaced by the new one. It
    // belongs to the window whose button or key asked for it.
    int asking = GetEventWindow();
    if (asking == HelpWindow || !WindowExists(asking))
        asking = MainWindow;
    if (!OpenHelpWindow(asking)) {
        ReportWindowNotOpened("HelpRecipes()");
        return;
    }
    const QString title = "Showing SkilletBinder help for: " + topic;
    SecondaryWindowOpened(HelpWindow, title);
    RemoveBorders(HelpText);
    CatchRTF(HelpText, HelpDocument(topic));
    SetInfoBarArea("Headings", "Info", title, "");
    ActivateWindow(HelpWindow);
    FocusGadget(HelpSearchField);
}
