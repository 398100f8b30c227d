#include "Modules/Toggle/Toggle.h"
#include "Modules/Toggle/ToggleSetupOption.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"

void ToggleScreenSnap()
{
    // The window hook reads the option as windows move.
    ToggleSetupOption({&ScreenSnap, "ScreenSnap", 26, 379,
                       "Snapping forms to borders has now been turned on.",
                       "Snapping forms to borders has now been turned off.", nullptr, nullptr});
}
