#include "Modules/Toggle/Toggle.h"
#include "Modules/Toggle/ToggleSetupOption.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"

void ToggleMessageSave()
{
    // The save routines read the option.
    ToggleSetupOption({&MessageSave, "MessageSave", 25, 378,
                       "The record save message will now be be shown.",
                       "The record save message will no longer be shown.", nullptr, nullptr});
}
