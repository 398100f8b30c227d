// Check boxes and option buttons.
#include "Toolkit/Gadgets.h"
#include "Toolkit/Events.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

using namespace ToolkitGadgets;

QWidget *CreateCheckBox(int gadget, int x, int y, int width, int height, const QString &text, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *box = new QCheckBox(ButtonText(text), parent);
    QObject::connect(box, &QCheckBox::clicked, box,
                     [gadget, window]() { ToolkitGui::PostGadgetEvent(window, gadget, EventTypeLeftClick); });
    QWidget *w = Register(gadget, GadgetKindCheckBox, window, box, x, y, width, height, flags);
    gadgets[gadget].text = text;
    return w;
}

QWidget *CreateOptionButton(int gadget, int x, int y, int width, int height, const QString &text)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    // Joins the group of the option button created just before it, if any.
    QButtonGroup *group = nullptr;
    if (auto *previous = WidgetOf<QRadioButton>(lastCreated))
        if (previous->parentWidget() == parent)
            group = previous->group();
    if (!group) {
        group = new QButtonGroup(parent);
        group->setExclusive(true);
    }
    auto *option = new QRadioButton(ButtonText(text), parent);
    option->setAutoExclusive(false);
    group->addButton(option);
    QObject::connect(option, &QRadioButton::clicked, option,
                     [gadget, window]() { ToolkitGui::PostGadgetEvent(window, gadget, EventTypeLeftClick); });
    QWidget *w = Register(gadget, GadgetKindOptionButton, window, option, x, y, width, height, 0);
    gadgets[gadget].text = text;
    return w;
}
