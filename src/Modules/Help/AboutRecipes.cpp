#include "Modules/Custom/Custom.h"
#include "Modules/Help/Help.h"
#include "Modules/RtfTools/RtfTools.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void AboutRecipes()
{
    if (!OpenSecondaryWindowCheck(AboutWindow))
        return;
    if (!OpenAboutWindow()) {
        ReportWindowNotOpened("AboutRecipes()");
        return;
    }
    SecondaryWindowOpened(AboutWindow, "About Skillet Binder");
    CatchRTF(AboutText, AboutDocument());
    ActivateWindow(AboutWindow);
}
