#pragma once
// Shared state of the gadget half of the toolkit layer: the table of
// gadgets and the steps every kind's creation goes through. Not for use
// outside src/Toolkit.
#include "Toolkit/ColumnList.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Objects.h"
#include "Toolkit/Windows.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>

class QTextBrowser;

namespace ToolkitGadgets {

using ToolkitGui::ColumnList;

struct Gadget {
    int kind = 0;
    int window = 0;
    QPointer<QWidget> widget;
    int flags = 0;
    ObjectNumber picture = 0;
    FontHandle font = 0;
    QString text; // caption of a check or option box, address of a web view
    int textColour = DefaultColour;
    int backColour = DefaultColour;
    int panelColour = DefaultColour;
};

extern std::map<int, Gadget> gadgets;
extern int lastCreated;          // for grouping consecutive option buttons
extern FontHandle defaultFont;   // SetGadgetFont(-1, ...)
extern bool focusingByProgram;   // FocusGadget reports no focus events

// The gadget of that number; nullptr when there is none (any more).
Gadget *Find(int gadget);

template <typename W>
W *WidgetOf(int gadget)
{
    Gadget *g = Find(gadget);
    return g ? dynamic_cast<W *>(g->widget.data()) : nullptr;
}

// A caption with "&" shown as itself.
QString ButtonText(const QString &text);
QIcon IconOfHandle(ObjectNumber handle);
// The palette from the gadget's colours.
void ApplyColours(Gadget &g);
void ShowPicture(Gadget &g, ObjectNumber handle);
// The parent for a new gadget, after removing an old gadget of that number.
QWidget *PrepareGadget(int gadget, int *window);
// Enters a new widget in the table, placed, in the default font, and shown.
QWidget *Register(int gadget, int kind, int window, QWidget *w, int x, int y, int width, int height, int flags);
// Shows a page of a web view; an address that is no file shows nothing.
void LoadAddress(QTextBrowser *browser, const QString &address);
// A label's text: a one-line label keeps the whole text and shows what fits.
void ShowLabelText(Gadget &g, const QString &text);
// A text read back from a widget, without NULs.
QString WithoutNul(QString text);
// The list, when the row is one of its rows.
ColumnList *ListWithRow(int gadget, int row);

} // namespace ToolkitGadgets

// The gadget's widget; nullptr when there is no such gadget. Tests look at
// the widgets through it.
QWidget *GetGadgetHandle(int gadget);
