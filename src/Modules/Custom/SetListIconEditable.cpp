#include "Modules/Custom/SetListIconEditable.h"

#include "Toolkit/Gadgets.h"

int SetListIconEditable(int gadget)
{
    return MakeListCellsEditable(gadget);
}

int EditListIconCell(int gadget, int row, int column)
{
    EditListCell(gadget, row, column);
    return 0;
}

void CommitOpenCellEdit(int gadget)
{
    CommitListCellEdit(gadget);
}
