#include "Modules/Toggle/CheckOptionState.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"

void CheckOptionState(int gadget)
{
    if (GetGadgetState(gadget) != 1)
        return;
    switch (gadget) {
    case 149: FindWindowFindMode = 0; break;
    case 150: FindWindowFindMode = 1; break;
    case 154: FindWindowSortDirection = 0; break;
    case 155: FindWindowSortDirection = 1; break;
    case 224: ExportWindowFindMode = 0; break;
    case 225: ExportWindowFindMode = 1; break;
    default: break;
    }
}
