// Labels.
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QLabel>

using namespace ToolkitGadgets;

QWidget *CreateLabel(int gadget, int x, int y, int width, int height, const QString &text)
{
    return CreateLabelWithFlags(gadget, x, y, width, height, text, 0);
}

QWidget *CreateLabelWithFlags(int gadget, int x, int y, int width, int height, const QString &text, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | (flags & LabelCentred ? Qt::AlignHCenter : Qt::AlignLeft));
    label->setText(text);
    return Register(gadget, GadgetKindLabel, window, label, x, y, width, height, flags);
}
