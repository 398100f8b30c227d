#include "Modules/Setup/Setup.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"

void AddDictionaryLine()
{
    AddGadgetItem(SetupDictionaryList, -1, QString());
    ColourDictionaryRow(CountGadgetItems(SetupDictionaryList) - 1);
}
