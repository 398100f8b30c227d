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
    label->setWordWrap(!(flags & LabelOneLine));
    label->setAlignment(Qt::AlignTop | (flags & LabelCentred ? Qt::AlignHCenter : Qt::AlignLeft));
    label->setText(text);
    return Register(gadget, GadgetKindLabel, window, label, x, y, width, height, flags);
}

void ToolkitGadgets::ShowLabelText(Gadget &g, const QString &text)
{
    auto *label = static_cast<QLabel *>(g.widget.data());
    if (!(g.flags & LabelOneLine)) {
        label->setText(text);
        return;
    }
    g.text = text;
    QString line = text;
    for (QChar &c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    const QString shown = label->fontMetrics().elidedText(line, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    label->setToolTip(shown == line ? QString() : ToolTipHtml(text));
}
