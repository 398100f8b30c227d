// The table of gadgets and what every kind shares: colours, fonts, focus,
// geometry, tooltips.
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>

using namespace ToolkitGadgets;

namespace ToolkitGadgets {

std::map<int, Gadget> gadgets;
int lastCreated = 0;           // for grouping consecutive option buttons
FontHandle defaultFont = 0;     // SetGadgetFont(-1, ...)
bool focusingByProgram = false; // FocusGadget reports no focus events

Gadget *Find(int gadget)
{
    auto it = gadgets.find(gadget);
    if (it == gadgets.end())
        return nullptr;
    if (!it->second.widget) { // went with its container
        gadgets.erase(it);
        return nullptr;
    }
    return &it->second;
}

QString ButtonText(const QString &text)
{
    QString t = text;
    return t.replace('&', "&&"); // no mnemonics
}

QIcon IconOfHandle(ObjectNumber handle)
{
    static std::map<ObjectNumber, std::pair<qint64, QIcon>> cache;
    const QImage *image = GetImage(handle);
    if (!image || image->isNull())
        return {};
    auto &entry = cache[handle];
    if (entry.second.isNull() || entry.first != image->cacheKey())
        entry = {image->cacheKey(), QIcon(ToolkitGui::PixmapOfHandle(handle))};
    return entry.second;
}

void ApplyColours(Gadget &g)
{
    QWidget *w = g.widget;
    QPalette p;
    if (g.textColour >= 0) {
        const QColor c = ColourToQColor(g.textColour);
        p.setColor(QPalette::Text, c);
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::ButtonText, c);
    }
    bool fill = false;
    if (g.kind == GadgetKindCheckBox || g.kind == GadgetKindOptionButton) {
        // Check boxes paint their own panel, the system colour unless told
        // otherwise, whatever they sit on.
        p.setColor(QPalette::Window, g.panelColour >= 0 ? ColourToQColor(g.panelColour)
                                                        : QApplication::palette().color(QPalette::Window));
        fill = true;
    } else if (g.backColour >= 0) {
        const QColor c = ColourToQColor(g.backColour);
        switch (g.kind) {
        case GadgetKindLabel:
        case GadgetKindContainer:
        case GadgetKindImageBox:
            p.setColor(QPalette::Window, c);
            fill = true;
            break;
        case GadgetKindImageButton:
            p.setColor(QPalette::Button, c);
            break;
        default:
            p.setColor(QPalette::Base, c);
            p.setColor(QPalette::AlternateBase, c);
            p.setColor(QPalette::Button, c);
            break;
        }
    }
    if (g.kind == GadgetKindColumnList && !(g.flags & ColumnListAlwaysShowSelection)) {
        // Such a list shows its selection only while it has the focus.
        p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    }
    w->setPalette(p);
    w->setAutoFillBackground(fill);
}

void ShowPicture(Gadget &g, ObjectNumber handle)
{
    g.picture = handle;
    const QPixmap pixmap = ToolkitGui::PixmapOfHandle(handle);
    if (auto *label = qobject_cast<QLabel *>(g.widget.data())) {
        if (pixmap.isNull())
            label->clear();
        else
            label->setPixmap(pixmap);
    } else if (auto *button = qobject_cast<QPushButton *>(g.widget.data())) {
        button->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
        button->setIconSize(pixmap.size());
    }
}

// The parent for a new gadget, after removing an old gadget of that number.
QWidget *PrepareGadget(int gadget, int *window)
{
    SB_GUI_THREAD_ONLY(nullptr);
    QWidget *parent = ToolkitGui::GadgetParent(window);
    if (!parent || gadget < 0)
        return nullptr;
    if (Gadget *old = Find(gadget)) {
        if (old->widget == parent || old->widget->isAncestorOf(parent))
            return nullptr; // would pull the place away from under itself
        delete old->widget.data();
        gadgets.erase(gadget);
    }
    return parent;
}

QWidget *Register(int gadget, int kind, int window, QWidget *w, int x, int y, int width, int height, int flags)
{
    Gadget &g = gadgets[gadget];
    g = Gadget{};
    g.kind = kind;
    g.window = window;
    g.widget = w;
    g.flags = flags;
    w->setGeometry(x, y, width, height);
    if (const QFont *f = GetFont(defaultFont)) {
        w->setFont(*f);
        g.font = defaultFont;
    }
    if (kind == GadgetKindCheckBox || kind == GadgetKindOptionButton) {
        w->setBackgroundRole(QPalette::Window); // buttons fill with Button otherwise
        ApplyColours(g);
    }
    w->show();
    lastCreated = gadget;
    return w;
}

} // namespace ToolkitGadgets

namespace ToolkitGui {

void ForgetWindowGadgets(int window)
{
    for (auto it = gadgets.begin(); it != gadgets.end();) {
        if (it->second.window == window)
            it = gadgets.erase(it);
        else
            ++it;
    }
}

QPixmap PixmapOfHandle(ObjectNumber handle)
{
    static std::map<ObjectNumber, std::pair<qint64, QPixmap>> cache;
    const QImage *image = handle ? GetImage(handle) : nullptr;
    if (!image || image->isNull())
        return {};
    auto &entry = cache[handle];
    if (entry.second.isNull() || entry.first != image->cacheKey())
        entry = {image->cacheKey(), QPixmap::fromImage(*image)};
    return entry.second;
}

} // namespace ToolkitGui

void SetGadgetColour(int gadget, int kind, int colour)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    if (kind == ColourKindGridLines) {
        if (auto *list = dynamic_cast<ColumnList *>(g->widget.data())) {
            list->gridColour = colour < 0 ? QColor(0xF0, 0xF0, 0xF0) : ColourToQColor(colour);
            list->viewport()->update();
        }
        return;
    }
    if (kind == ColourKindText)
        g->textColour = colour;
    else if (kind == ColourKindBackground)
        g->backColour = colour; // check and option boxes keep their own panel colour
    else
        return;
    ApplyColours(*g);
}

// ---- fonts, focus, geometry -------------------------------------------------------

void SetGadgetFont(int gadget, FontHandle font)
{
    SB_GUI_THREAD_ONLY();
    const QFont *f = GetFont(font);
    if (gadget == -1) {
        defaultFont = f ? font : 0;
        return;
    }
    Gadget *g = Find(gadget);
    if (!g)
        return;
    g->font = f ? font : 0;
    g->widget->setFont(f ? *f : QFont());
}

FontHandle GetGadgetFont(int gadget)
{
    SB_GUI_THREAD_ONLY(0);
    if (gadget == -1)
        return defaultFont;
    Gadget *g = Find(gadget);
    return g ? g->font : 0;
}

void FocusGadget(int gadget)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    focusingByProgram = true;
    g->widget->setFocus(Qt::OtherFocusReason);
    focusingByProgram = false;
}

bool GadgetExists(int gadget)
{
    SB_GUI_THREAD_ONLY(false);
    return Find(gadget) != nullptr;
}

int GetGadgetKind(int gadget)
{
    SB_GUI_THREAD_ONLY(0);
    Gadget *g = Find(gadget);
    return g ? g->kind : 0;
}

QWidget *GetGadgetHandle(int gadget)
{
    SB_GUI_THREAD_ONLY(nullptr);
    Gadget *g = Find(gadget);
    if (!g)
        return nullptr;
    // Whoever looks at the list itself sees every row added so far.
    if (g->kind == GadgetKindColumnList)
        static_cast<ColumnList *>(g->widget.data())->Model()->Flush();
    return g->widget.data();
}

const void *GetGadgetIdentity(int gadget)
{
    return GetGadgetHandle(gadget);
}

void MoveGadget(int gadget, int x, int y, int width, int height)
{
    SB_GUI_THREAD_ONLY();
    if (Gadget *g = Find(gadget))
        g->widget->setGeometry(x, y, width, height);
}

void SetGadgetHidden(int gadget, int flag)
{
    SB_GUI_THREAD_ONLY();
    if (Gadget *g = Find(gadget))
        g->widget->setVisible(flag == 0);
}

bool PauseGadgetRepaint(int gadget)
{
    QWidget *w = GetGadgetHandle(gadget);
    if (!w || !w->updatesEnabled())
        return false;
    w->setUpdatesEnabled(false);
    return true;
}

void ResumeGadgetRepaint(int gadget)
{
    if (QWidget *w = GetGadgetHandle(gadget))
        w->setUpdatesEnabled(true);
}

void RepaintGadget(int gadget)
{
    if (QWidget *w = GetGadgetHandle(gadget))
        w->update();
}

// ---- tooltips ---------------------------------------------------------------------

QString ToolTipHtml(const QString &text, int maxWidth)
{
    const QFontMetrics metrics(QFont("Comic Sans MS", 10));
    QStringList lines;
    for (const QString &paragraph : text.split('\n')) {
        QString line;
        for (const QString &word : paragraph.split(' ')) {
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > maxWidth) {
                lines.append(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.append(line);
    }
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    return "<p style='white-space:pre'>" + lines.join("<br>") + "</p>";
}

void SetGadgetToolTip(int gadget, const QString &text)
{
    SB_GUI_THREAD_ONLY();
    if (Gadget *g = Find(gadget))
        g->widget->setToolTip(text.isEmpty() ? QString() : ToolTipHtml(text));
}

void ClearGadgetToolTip(int gadget)
{
    SetGadgetToolTip(gadget, QString());
}

// ---- replacements for native control services ----------------------------------

void SetGadgetPanelColour(int gadget, int colour)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g || (g->kind != GadgetKindCheckBox && g->kind != GadgetKindOptionButton))
        return;
    g->panelColour = colour;
    ApplyColours(*g);
}

void RemoveGadgetBorder(int gadget)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g || (g->kind != GadgetKindColumnList && g->kind != GadgetKindRichEditor && g->kind != GadgetKindWebView))
        return;
    static_cast<QFrame *>(g->widget.data())->setFrameShape(QFrame::NoFrame);
}

namespace {

// The widest text of the gadget and the room it has for it.
bool TextAndRoom(Gadget *g, QFontMetrics metrics, int *textWidth, int *room)
{
    if (auto *label = qobject_cast<QLabel *>(g->widget)) {
        QString text = label->text();
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        *textWidth = metrics.horizontalAdvance(text);
        *room = label->contentsRect().width() - 2 * label->margin();
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(g->widget)) {
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = qMax(widest, metrics.horizontalAdvance(combo->itemText(i)));
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        *textWidth = widest;
        *room = field.width() - 4;
        return true;
    }
    return false;
}

} // namespace

void FitGadgetText(int gadget)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(g->widget)) {
        // The list that drops down shows every entry whole.
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = qMax(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
        combo->view()->setMinimumWidth(widest + 2 * combo->view()->frameWidth() + 24);
    }
    // A slightly smaller size, not a narrower stretch: Qt synthesises
    // stretch for fonts without narrow faces, and a label's line breaking
    // does not always agree with it.
    // A few pixels to spare: hinting differs between screens.
    constexpr int Spare = 4;
    QFont font = g->widget->font();
    const bool pixels = font.pointSizeF() <= 0;
    const qreal size = pixels ? font.pixelSize() : font.pointSizeF();
    int textWidth = 0, room = 0;
    if (size <= 0 || !TextAndRoom(g, QFontMetrics(font), &textWidth, &room) || textWidth + Spare <= room
        || room <= 0)
        return;
    const qreal step = pixels ? 1.0 : 0.25;
    for (qreal s = size - step; s >= size * 0.75; s -= step) {
        if (pixels)
            font.setPixelSize(int(s));
        else
            font.setPointSizeF(s);
        if (TextAndRoom(g, QFontMetrics(font), &textWidth, &room) && textWidth + Spare <= room) {
            g->widget->setFont(font);
            return;
        }
    }
}
