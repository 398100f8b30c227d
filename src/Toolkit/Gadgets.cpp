#include "Toolkit/Gadgets.h"
#include "Toolkit/ColumnList.h"
#include "Toolkit/Events.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"
#include "Toolkit/WindowsInternal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <map>

namespace {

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

template <typename W>
W *WidgetOf(int gadget)
{
    Gadget *g = Find(gadget);
    return g ? dynamic_cast<W *>(g->widget.data()) : nullptr;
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

// ---- widgets that report what the user does -------------------------------

class EditField : public QLineEdit {
public:
    EditField(int gadget, int window, QWidget *parent) : QLineEdit(parent), gadget(gadget), window(window) {}

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        QLineEdit::focusInEvent(e);
        if (!focusingByProgram)
            ToolkitGui::PostGadgetEvent(window, gadget, EventTypeFocusGained);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        if (!focusingByProgram)
            ToolkitGui::PostGadgetEvent(window, gadget, EventTypeFocusLost);
    }

private:
    int gadget, window;
};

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

// ---- creation ---------------------------------------------------------------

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

// Qt's rich text ignores CSS widths and heights: pages are given them as
// attributes when they are loaded.
class WebView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || resource.typeId() != QMetaType::QByteArray)
            return resource;
        const QByteArray bytes = resource.toByteArray();
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        const QString html = decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
        return HtmlWithSizeAttributes(html);
    }
};

void LoadAddress(QTextBrowser *browser, const QString &address)
{
    QString path = address;
    if (path.startsWith("file://"))
        path = QUrl(path).toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        browser->setSource(QUrl());
        browser->clear();
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (browser->source() == url)
        browser->reload(); // the file may have been written again
    else
        browser->setSource(url);
}

} // namespace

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

QWidget *CreateEditField(int gadget, int x, int y, int width, int height, const QString &text, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *edit = new EditField(gadget, window, parent);
    edit->setMaxLength(INT_MAX); // Qt would cut texts at 32767 characters
    edit->setText(text);
    edit->setCursorPosition(0);
    edit->setFrame(!(flags & EditFieldNoBorder));
    edit->setReadOnly(flags & EditFieldReadOnly);
    if (flags & EditFieldNumeric)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [gadget, window]() { ToolkitGui::PostGadgetEvent(window, gadget, EventTypeChange); });
    return Register(gadget, GadgetKindEditField, window, edit, x, y, width, height, flags);
}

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

QWidget *CreateColumnList(int gadget, int x, int y, int width, int height, const QString &firstTitle,
                          int firstWidth, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *list = new ColumnList(gadget, window, flags, parent);
    list->AddColumn(firstTitle, firstWidth);
    QWidget *w = Register(gadget, GadgetKindColumnList, window, list, x, y, width, height, flags);
    ApplyColours(gadgets[gadget]);
    return w;
}

// The program adds columns in order, so the position is always the next
// column; a column is appended whatever position is given.
void AddListColumn(int gadget, int /*position*/, const QString &title, int width)
{
    SB_GUI_THREAD_ONLY();
    auto *list = WidgetOf<ColumnList>(gadget);
    if (!list)
        return;
    list->AddColumn(title, width);
}

QWidget *CreateRichEditor(int gadget, int x, int y, int width, int height, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *editor = new QTextEdit(parent);
    editor->setAcceptRichText(false);
    editor->setLineWrapMode(flags & RichEditorWordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    editor->setReadOnly(flags & RichEditorReadOnly);
    return Register(gadget, GadgetKindRichEditor, window, editor, x, y, width, height, flags);
}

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

QWidget *CreateWebView(int gadget, int x, int y, int width, int height, const QString &address)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *browser = new WebView(parent);
    browser->setOpenExternalLinks(false);
    QWidget *w = Register(gadget, GadgetKindWebView, window, browser, x, y, width, height, 0);
    gadgets[gadget].text = address;
    LoadAddress(browser, address);
    return w;
}

QString HtmlWithSizeAttributes(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<(img|table|td)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*(\"[^\"]*\"|'[^']*')"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    int tableWidth = 0; // of the table the cells belong to; 0 when unknown
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString attributes = m.captured(2);
        const QRegularExpressionMatch s = style.match(attributes);
        QString added;
        const bool table = m.captured(1).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
        if (table)
            tableWidth = 0;
        if (s.hasMatch()) {
            const bool image = m.captured(1).compare(QLatin1String("img"), Qt::CaseInsensitive) == 0;
            for (const char *property : {"width", "height"}) {
                if (!image && QByteArrayView(property) == "height")
                    continue; // rows and tables size to their content
                const QRegularExpression length(QStringLiteral("(?:^|[;\\s'\"])%1\\s*:\\s*(\\d+)px").arg(property),
                                                QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch l = length.match(s.captured(1));
                const QRegularExpression present(QStringLiteral("\\b%1\\s*=").arg(property),
                                                 QRegularExpression::CaseInsensitiveOption);
                const int pixels = l.hasMatch() ? l.captured(1).toInt() : 0;
                if (table && QByteArrayView(property) == "width")
                    tableWidth = pixels;
                // A zero width means "as narrow as the content" to a browser,
                // and a cell wider than its table would push the page past
                // the paper's edge.
                const bool cell = !image && !table;
                if (pixels > 0 && !(cell && tableWidth > 0 && pixels > tableWidth) &&
                    !QString(attributes).remove(style).contains(present))
                    added += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(property), l.captured(1));
            }
        }
        out += QStringView(html).mid(last, m.capturedStart(2) + attributes.size() - last);
        out += added;
        last = m.capturedStart(2) + attributes.size();
    }
    out += QStringView(html).mid(last);
    return out;
}

// ---- texts and states ---------------------------------------------------------

void SetGadgetText(int gadget, const QString &text)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindEditField: {
        auto *edit = static_cast<QLineEdit *>(w);
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case GadgetKindLabel:
        static_cast<QLabel *>(w)->setText(text);
        break;
    case GadgetKindCheckBox:
    case GadgetKindOptionButton:
        g->text = text;
        static_cast<QAbstractButton *>(w)->setText(ButtonText(text));
        break;
    case GadgetKindComboBox: {
        auto *combo = static_cast<QComboBox *>(w);
        const int index = combo->findText(text, Qt::MatchExactly);
        if (index >= 0)
            combo->setCurrentIndex(index);
        break;
    }
    case GadgetKindRichEditor: {
        auto *editor = static_cast<QTextEdit *>(w);
        if (editor->toPlainText() != text)
            editor->setPlainText(text);
        break;
    }
    case GadgetKindSpinBox: {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok) {
            QSignalBlocker block(w);
            static_cast<QSpinBox *>(w)->setValue(value);
        }
        break;
    }
    case GadgetKindWebView:
        g->text = text;
        LoadAddress(static_cast<QTextBrowser *>(w), text);
        break;
    default:
        break;
    }
}

QString GetGadgetText(int gadget)
{
    SB_GUI_THREAD_ONLY({});
    Gadget *g = Find(gadget);
    if (!g)
        return {};
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindEditField:
        return static_cast<QLineEdit *>(w)->text();
    case GadgetKindLabel:
        return static_cast<QLabel *>(w)->text();
    case GadgetKindCheckBox:
    case GadgetKindOptionButton:
    case GadgetKindWebView:
        return g->text;
    case GadgetKindComboBox:
        return static_cast<QComboBox *>(w)->currentText();
    case GadgetKindRichEditor:
        return static_cast<QTextEdit *>(w)->toPlainText();
    case GadgetKindSpinBox:
        return QString::number(static_cast<QSpinBox *>(w)->value());
    default:
        return {};
    }
}

void SetGadgetState(int gadget, std::int64_t value)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindColumnList: {
        auto *list = static_cast<ColumnList *>(w);
        const QModelIndexList before = list->selectionModel()->selectedRows();
        const bool valid = value >= 0 && value < list->RowCount();
        list->quiet = true;
        if (valid) {
            list->selectionModel()->setCurrentIndex(list->Index(int(value)),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            list->scrollTo(list->Index(int(value)));
        } else {
            list->selectionModel()->clearSelection();
        }
        list->quiet = false;
        // The program's own selection is reported, as a user's would be;
        // selecting the row already selected changes nothing, so it says
        // nothing (the message of the command that caused it stays).
        if (list->selectionModel()->selectedRows() != before)
            list->Changed();
        break;
    }
    case GadgetKindCheckBox:
        static_cast<QCheckBox *>(w)->setChecked(value != 0);
        break;
    case GadgetKindOptionButton: {
        auto *option = static_cast<QRadioButton *>(w);
        QButtonGroup *group = option->group();
        // An exclusive group refuses to uncheck its checked button.
        if (group && value == 0)
            group->setExclusive(false);
        option->setChecked(value != 0);
        if (group)
            group->setExclusive(true);
        break;
    }
    case GadgetKindComboBox: {
        auto *combo = static_cast<QComboBox *>(w);
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? int(value) : -1);
        break;
    }
    case GadgetKindSpinBox: {
        QSignalBlocker block(w);
        static_cast<QSpinBox *>(w)->setValue(int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)));
        break;
    }
    case GadgetKindImageBox:
    case GadgetKindImageButton:
        ShowPicture(*g, ObjectNumber(value));
        break;
    default:
        break;
    }
}

std::int64_t GetGadgetState(int gadget)
{
    SB_GUI_THREAD_ONLY(-1);
    Gadget *g = Find(gadget);
    if (!g)
        return -1;
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindColumnList:
        return static_cast<ColumnList *>(w)->FirstSelected();
    case GadgetKindCheckBox:
    case GadgetKindOptionButton:
        return static_cast<QAbstractButton *>(w)->isChecked() ? 1 : 0;
    case GadgetKindComboBox:
        return static_cast<QComboBox *>(w)->currentIndex();
    case GadgetKindSpinBox:
        return static_cast<QSpinBox *>(w)->value();
    case GadgetKindImageBox:
    case GadgetKindImageButton:
        return g->picture;
    default:
        return 0;
    }
}

// ---- items --------------------------------------------------------------------

namespace {

void AddItem(int gadget, int position, const QString &text, ObjectNumber pictureHandle)
{
    Gadget *g = Find(gadget);
    if (!g)
        return;
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindColumnList: {
        auto *list = static_cast<ColumnList *>(w);
        list->Model()->AddRow(position, text, pictureHandle ? IconOfHandle(pictureHandle) : QIcon());
        break;
    }
    case GadgetKindComboBox: {
        auto *combo = static_cast<QComboBox *>(w);
        const int current = combo->currentIndex();
        const int at = position < 0 || position > combo->count() ? combo->count() : position;
        combo->insertItem(at, pictureHandle ? IconOfHandle(pictureHandle) : QIcon(), text);
        // A new entry selects nothing by itself.
        if (current < 0)
            combo->setCurrentIndex(-1);
        break;
    }
    case GadgetKindRichEditor: {
        auto *editor = static_cast<QTextEdit *>(w);
        QTextDocument *doc = editor->document();
        QTextCursor cursor(doc);
        if (doc->isEmpty()) {
            cursor.insertText(text);
        } else if (position < 0 || position >= doc->blockCount()) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertBlock();
            cursor.insertText(text);
        } else {
            cursor.setPosition(doc->findBlockByNumber(position).position());
            cursor.insertText(text);
            cursor.insertBlock();
        }
        break;
    }
    default:
        break;
    }
}

// The list, when the row is one of its rows.
ColumnList *ListWithRow(int gadget, int row)
{
    auto *list = WidgetOf<ColumnList>(gadget);
    if (!list || row < 0 || row >= list->RowCount())
        return nullptr;
    return list;
}

void SetRowState(ColumnList *list, int row, int state)
{
    const QModelIndex index = list->Index(row);
    auto *model = list->selectionModel();
    if (state & ItemStateSelected) {
        if (list->selectionMode() == QAbstractItemView::SingleSelection)
            model->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            model->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else if (model->isSelected(index)) {
        model->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    if (list->flags & ColumnListCheckBoxes) {
        const Qt::CheckState check = state & ItemStateInbetween ? Qt::PartiallyChecked
                                     : state & ItemStateChecked ? Qt::Checked
                                                                : Qt::Unchecked;
        list->Model()->SetCheck(row, check);
    }
}

} // namespace

void AddGadgetItem(int gadget, int position, const QString &text)
{
    SB_GUI_THREAD_ONLY();
    AddItem(gadget, position, text, 0);
    // A combo box's entries stay readable whatever font is in use.
    if (Gadget *g = Find(gadget); g && g->kind == GadgetKindComboBox)
        FitGadgetText(gadget);
}

void AddGadgetImageItem(int gadget, int position, const QString &text, ObjectNumber pictureHandle)
{
    SB_GUI_THREAD_ONLY();
    AddItem(gadget, position, text, pictureHandle);
}

QString GetGadgetItemText(int gadget, int row, int column)
{
    SB_GUI_THREAD_ONLY({});
    Gadget *g = Find(gadget);
    if (!g)
        return {};
    switch (g->kind) {
    case GadgetKindColumnList:
        if (ColumnList *list = ListWithRow(gadget, row))
            return list->Model()->Text(row, column);
        return {};
    case GadgetKindComboBox: {
        auto *combo = static_cast<QComboBox *>(g->widget.data());
        return row >= 0 && row < combo->count() ? combo->itemText(row) : QString();
    }
    case GadgetKindRichEditor: {
        const QTextBlock block = static_cast<QTextEdit *>(g->widget.data())->document()->findBlockByNumber(row);
        return block.isValid() ? block.text() : QString();
    }
    default:
        return {};
    }
}

void SetGadgetItemText(int gadget, int row, const QString &text, int column)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    if (g->kind == GadgetKindColumnList) {
        if (ColumnList *list = ListWithRow(gadget, row))
            list->Model()->SetText(row, column, text);
    } else if (g->kind == GadgetKindComboBox) {
        auto *combo = static_cast<QComboBox *>(g->widget.data());
        if (row >= 0 && row < combo->count())
            combo->setItemText(row, text);
    }
}

int CountGadgetItems(int gadget)
{
    SB_GUI_THREAD_ONLY(0);
    Gadget *g = Find(gadget);
    if (!g)
        return 0;
    switch (g->kind) {
    case GadgetKindColumnList:
        return static_cast<ColumnList *>(g->widget.data())->RowCount();
    case GadgetKindComboBox:
        return static_cast<QComboBox *>(g->widget.data())->count();
    case GadgetKindRichEditor: {
        QTextDocument *doc = static_cast<QTextEdit *>(g->widget.data())->document();
        return doc->isEmpty() ? 0 : doc->blockCount();
    }
    default:
        return 0;
    }
}

void ClearGadgetItems(int gadget)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    switch (g->kind) {
    case GadgetKindColumnList: {
        auto *list = static_cast<ColumnList *>(g->widget.data());
        list->quiet = true; // emptying a list is no change to report
        list->Model()->Clear();
        list->quiet = false;
        break;
    }
    case GadgetKindComboBox:
        static_cast<QComboBox *>(g->widget.data())->clear();
        break;
    case GadgetKindRichEditor:
        static_cast<QTextEdit *>(g->widget.data())->clear();
        break;
    default:
        break;
    }
}

void RemoveGadgetItem(int gadget, int row)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    if (g->kind == GadgetKindColumnList) {
        auto *list = static_cast<ColumnList *>(g->widget.data());
        if (row < 0 || row >= list->RowCount())
            return;
        list->quiet = true;
        list->Model()->Remove(row);
        list->quiet = false;
    } else if (g->kind == GadgetKindComboBox) {
        static_cast<QComboBox *>(g->widget.data())->removeItem(row);
    }
}

int GetGadgetItemState(int gadget, int row)
{
    SB_GUI_THREAD_ONLY(0);
    ColumnList *list = ListWithRow(gadget, row);
    if (!list)
        return 0;
    int state = list->selectionModel()->isSelected(list->Index(row)) ? ItemStateSelected : 0;
    if (list->flags & ColumnListCheckBoxes) {
        const Qt::CheckState check = list->Model()->Check(row);
        if (check == Qt::Checked)
            state |= ItemStateChecked;
        else if (check == Qt::PartiallyChecked)
            state |= ItemStateInbetween;
    }
    return state;
}

void SetGadgetItemState(int gadget, int row, int state)
{
    SB_GUI_THREAD_ONLY();
    auto *list = WidgetOf<ColumnList>(gadget);
    if (!list)
        return;
    const int rows = list->RowCount();
    if (row >= 0 && row < rows) {
        SetRowState(list, row, state);
    } else if (row == -1) {
        for (int r = 0; r < rows; ++r)
            SetRowState(list, r, state);
    }
}

std::int64_t GetGadgetItemValue(int gadget, int row)
{
    SB_GUI_THREAD_ONLY(0);
    ColumnList *list = ListWithRow(gadget, row);
    return list ? list->Model()->Value(row) : 0;
}

void SetGadgetItemValue(int gadget, int row, std::int64_t value)
{
    SB_GUI_THREAD_ONLY();
    if (ColumnList *list = ListWithRow(gadget, row))
        list->Model()->SetValue(row, value);
}

void SetGadgetItemImage(int gadget, int row, ObjectNumber pictureHandle)
{
    SB_GUI_THREAD_ONLY();
    if (ColumnList *list = ListWithRow(gadget, row))
        list->Model()->SetIcon(row, pictureHandle ? IconOfHandle(pictureHandle) : QIcon());
}

void SetGadgetItemColour(int gadget, int row, int kind, int colour)
{
    SetGadgetCellColour(gadget, row, kind, colour, -1);
}

void SetGadgetCellColour(int gadget, int row, int kind, int colour, int column)
{
    SB_GUI_THREAD_ONLY();
    auto *list = WidgetOf<ColumnList>(gadget);
    if (!list || (kind != ColourKindText && kind != ColourKindBackground))
        return;
    const int rows = list->RowCount();
    const int firstRow = row < 0 ? 0 : row, lastRow = row < 0 ? rows - 1 : qMin(row, rows - 1);
    for (int r = firstRow; r <= lastRow; ++r)
        list->Model()->SetColour(r, kind, colour, column);
}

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

void EnsureListRowVisible(int gadget, int row)
{
    SB_GUI_THREAD_ONLY();
    if (ColumnList *list = ListWithRow(gadget, row))
        list->scrollTo(list->Index(row), QAbstractItemView::EnsureVisible);
}

void GetEditSelection(int gadget, int *start, int *end)
{
    int s = 0, e = 0;
    if (ToolkitGui::CheckGuiThread(__func__)) {
        if (auto *edit = WidgetOf<QLineEdit>(gadget)) {
            if (edit->hasSelectedText()) {
                s = edit->selectionStart();
                e = edit->selectionEnd();
            } else {
                s = e = edit->cursorPosition();
            }
        } else if (auto *editor = WidgetOf<QTextEdit>(gadget)) {
            s = editor->textCursor().selectionStart();
            e = editor->textCursor().selectionEnd();
        }
    }
    if (start)
        *start = s;
    if (end)
        *end = e;
}

void SetEditSelection(int gadget, int start, int end)
{
    SB_GUI_THREAD_ONLY();
    if (auto *edit = WidgetOf<QLineEdit>(gadget)) {
        const int length = int(edit->text().size());
        if (start < 0) {
            edit->deselect();
            return;
        }
        if (end < 0 || end > length)
            end = length;
        start = qMin(start, length);
        if (start == end)
            edit->setCursorPosition(end);
        else
            edit->setSelection(start, end - start); // leaves the caret at end
    } else if (auto *editor = WidgetOf<QTextEdit>(gadget)) {
        const int length = editor->document()->characterCount() - 1;
        QTextCursor cursor = editor->textCursor();
        if (start < 0) {
            cursor.clearSelection();
        } else {
            if (end < 0 || end > length)
                end = length;
            cursor.setPosition(qMin(start, length));
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        editor->setTextCursor(cursor);
    }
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
