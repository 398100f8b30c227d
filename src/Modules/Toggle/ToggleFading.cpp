#include "Modules/Toggle/Toggle.h"
#include "Modules/Toggle/ToggleSetupOption.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"

void ToggleFading()
{
    // No window fades; the option is only remembered.
    ToggleSetupOption({&FormFade, "FormFade", 24, 377,
                       "Fading of forms in and out of the screen has now been turned on.",
                       "Fading of forms in and out of the screen has now been turned off.", nullptr, nullptr});
}
