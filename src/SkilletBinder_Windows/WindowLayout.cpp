#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"

void LayoutFont(int gadget, int size)
{
    LoadFont(gadget, "Comic Sans MS", size);
    SetGadgetFont(gadget, GetFontHandle(gadget));
}

void LayoutContainer(int gadget, int x, int y, int width, int height)
{
    CreateContainer(gadget, x, y, width, height, ContainerThinBorder);
    SetGadgetColour(gadget, ColourKindBackground, PanelBackgroundColour);
}

void LayoutLabel(int gadget, int x, int y, int width, int height, const QString &text, int size, int flags)
{
    CreateLabelWithFlags(gadget, x, y, width, height, text, flags);
    SetGadgetColour(gadget, ColourKindBackground, PanelBackgroundColour);
    LayoutFont(gadget, size);
    // The layout was drawn for a narrower font than the one in use here.
    FitGadgetText(gadget);
}

void LayoutField(int gadget, int x, int y, int width, int height, int flags, int size)
{
    CreateEditField(gadget, x, y, width, height, QString(), flags);
    SetGadgetColour(gadget, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(gadget, size);
}
