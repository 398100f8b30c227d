#include "Modules/Toggle/Toggle.h"
#include "Modules/Toggle/ToggleSetupOption.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"

namespace {

void ToolTipsOn()
{
    SelectWindowToolTips(MainWindow);
}

void ToolTipsOff()
{
    RemoveToolTipW(MainWindow);
}

} // namespace

void ToggleToolTip()
{
    ToggleSetupOption({&ToolTips, "ToolTips", 28, 381,
                       "The global form tool tips have now been turned on.",
                       "The global form tool tips have now been turned off.", ToolTipsOn, ToolTipsOff});
}
