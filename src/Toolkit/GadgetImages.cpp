// Image boxes and image buttons.
#include "Toolkit/Gadgets.h"
#include "Toolkit/Events.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace ToolkitGadgets;

namespace {

class ImageBox : public QLabel {
public:
    ImageBox(int gadget, int window, QWidget *parent) : QLabel(parent), gadget(gadget), window(window) {}

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        QLabel::mousePressEvent(e);
        if (e->button() == Qt::LeftButton)
            ToolkitGui::PostGadgetEvent(window, gadget, EventTypeLeftClick);
        else if (e->button() == Qt::RightButton)
            ToolkitGui::PostGadgetEvent(window, gadget, EventTypeRightClick);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // Not passed on: QWidget would make a second press of it.
        e->accept();
        if (e->button() == Qt::LeftButton)
            ToolkitGui::PostGadgetEvent(window, gadget, EventTypeLeftDoubleClick);
        else if (e->button() == Qt::RightButton)
            ToolkitGui::PostGadgetEvent(window, gadget, EventTypeRightDoubleClick);
    }

private:
    int gadget, window;
};

} // namespace

QWidget *CreateImageBox(int gadget, int x, int y, int width, int height, ObjectNumber pictureHandle)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *box = new ImageBox(gadget, window, parent);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QWidget *w = Register(gadget, GadgetKindImageBox, window, box, x, y, width, height, 0);
    ShowPicture(gadgets[gadget], pictureHandle);
    return w;
}

QWidget *CreateImageButton(int gadget, int x, int y, int width, int height, ObjectNumber pictureHandle)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *button = new QPushButton(parent);
    QObject::connect(button, &QPushButton::clicked, button,
                     [gadget, window]() { ToolkitGui::PostGadgetEvent(window, gadget, EventTypeLeftClick); });
    QWidget *w = Register(gadget, GadgetKindImageButton, window, button, x, y, width, height, 0);
    ShowPicture(gadgets[gadget], pictureHandle);
    return w;
}
