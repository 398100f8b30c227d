#include "Modules/Custom/Custom.h"
#include "Toolkit/Gadgets.h"

void RemoveBorders(int gadget)
{
    RemoveGadgetBorder(gadget);
}
