// Containers: the place for the gadgets created after them.
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QFrame>

using namespace ToolkitGadgets;

QWidget *CreateContainer(int gadget, int x, int y, int width, int height, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *frame = new QFrame(parent);
    if (flags & ContainerThinBorder) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
    }
    QWidget *w = Register(gadget, GadgetKindContainer, window, frame, x, y, width, height, flags);
    ToolkitGui::PushContainer(frame);
    return w;
}

void CloseContainer()
{
    SB_GUI_THREAD_ONLY();
    ToolkitGui::PopContainer();
}
