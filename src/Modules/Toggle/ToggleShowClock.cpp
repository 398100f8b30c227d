#include "Modules/Toggle/Toggle.h"
#include "Modules/Toggle/ToggleSetupOption.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"

namespace {

// Without the clock the title shows the date alone again.
void ClockOff()
{
    StopClock();
    SetDate(MainWindow);
}

} // namespace

void ToggleShowClock()
{
    ToggleSetupOption({&ShowClock, "ShowClock", 27, 380,
                       "Updating time in window titlebar has been turned on.",
                       "Updating time in window titlebar has been turned off.", StartClock, ClockOff});
}
