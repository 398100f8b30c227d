// Spin boxes.
#include "Toolkit/Gadgets.h"
#include "Toolkit/Events.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QSpinBox>

using namespace ToolkitGadgets;

QWidget *CreateSpinBox(int gadget, int x, int y, int width, int height, int minimum, int maximum)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *spin = new QSpinBox(parent);
    spin->setRange(minimum, qMax(minimum, maximum));
    QObject::connect(spin, &QSpinBox::valueChanged, spin,
                     [gadget, window]() { ToolkitGui::PostGadgetEvent(window, gadget, EventTypeChange); });
    return Register(gadget, GadgetKindSpinBox, window, spin, x, y, width, height, 0);
}
