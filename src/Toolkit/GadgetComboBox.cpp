// Combo boxes.
#include "Toolkit/Gadgets.h"
#include "Toolkit/Events.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QComboBox>

using namespace ToolkitGadgets;

QWidget *CreateComboBox(int gadget, int x, int y, int width, int height)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *combo = new QComboBox(parent);
    QObject::connect(combo, &QComboBox::activated, combo,
                     [gadget, window]() { ToolkitGui::PostGadgetEvent(window, gadget, EventTypeChange); });
    return Register(gadget, GadgetKindComboBox, window, combo, x, y, width, height, 0);
}
