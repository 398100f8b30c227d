#include "Toolkit/Windows.h"
#include "Toolkit/Events.h"
#include "Toolkit/WindowsInternal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMargins>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QMoveEvent>
#include <QScreen>
#include <QToolTip>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <atomic>
#include <vector>

namespace ToolkitGui {
void ForgetAllMenus();
}

namespace {

std::atomic<bool> threadAssertForTests{false};

std::map<int, ToolkitGui::NumberedWindow *> windows;
int buildWindow = 0;
std::vector<QPointer<QWidget>> containers;
WindowMoveHandler moveHandler;

// The tooltips look like balloons: grey, rounded, in the layout font.
// Tooltips take their colours and font from QToolTip's palette: an
// application style sheet would make Qt ignore every gadget's palette.
void StyleToolTips()
{
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, QColor(0xBF, 0xBF, 0xBF));
    p.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(p);
    QToolTip::setFont(QFont("Comic Sans MS", 10));
}

QScreen *ScreenOf(QWidget *w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

// The owner's window-manager frame: a window not yet shown will get the same.
QMargins FrameMarginsOf(const QWidget *shown)
{
    if (!shown || !shown->isVisible())
        return {};
    const QRect f = shown->frameGeometry();
    const QRect g = shown->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// Places a window that is not yet shown: centred as its flags ask, else at
// x, y; beside its owner when it asks to be; then clear of the strips its
// owners keep in sight (the main window's information bar).
void Place(ToolkitGui::NumberedWindow *w, int x, int y)
{
    const QSize size = w->TotalSize();
    QRect area;
    if (w->flags & WindowCentred) {
        if (QScreen *s = ScreenOf(w->owner))
            area = s->availableGeometry();
    } else if ((w->flags & WindowCentredOnParent) && w->owner) {
        area = w->owner->frameGeometry();
    }
    QPoint at(x, y);
    if (area.isValid())
        at = QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    QScreen *screen = ScreenOf(w->owner);
    if (w->owner && w->owner->isVisible() && screen) {
        const QSize frame = size.grownBy(FrameMarginsOf(w->owner));
        const QRect work = screen->availableGeometry();
        if (w->flags & WindowBesideOwner)
            at = PlaceBeside(frame, w->owner->frameGeometry(), work);
        for (QWidget *o = w->owner; o;) {
            auto *owner = dynamic_cast<ToolkitGui::NumberedWindow *>(o);
            if (!owner)
                break;
            if (owner->keptInSight.isValid() && owner->isVisible()) {
                const QRect keep(owner->Client()->mapToGlobal(owner->keptInSight.topLeft()),
                                 owner->keptInSight.size());
                at = KeepStripInSight(QRect(at, frame), keep, work);
            }
            o = owner->owner;
        }
    }
    w->MoveQuietly(at);
}

void KeepAboveOwner(ToolkitGui::NumberedWindow *w)
{
    if (!w->owner)
        return;
    w->winId();
    w->owner->winId();
    if (w->windowHandle() && w->owner->windowHandle())
        w->windowHandle()->setTransientParent(w->owner->windowHandle());
}

QWidget *Open(int number, int x, int y, int width, int height, const QString &title, int flags, QWidget *owner)
{
    SB_GUI_THREAD_ONLY(nullptr);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || number <= 0 || width < 0 || height < 0)
        return nullptr;
    ToolkitGui::EnsureStarted();
    CloseNumberedWindow(number);

    // An owned window is a dialog-type window: Qt's X11 backend writes
    // WM_TRANSIENT_FOR (which keeps it above its owner under a window
    // manager) only for dialog-like types.
    Qt::WindowFlags wf = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (flags & 0x80000) // the system-menu bit carries the close box
        wf |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (flags & WindowMinimizeBox)
        wf |= Qt::WindowMinimizeButtonHint;
    // An owned window whose caption has no buttons: window managers may
    // draw theirs whatever the hints ask (openbox does), so the window has
    // no frame of theirs and shows its title in a caption of its own.
    const bool ownCaption = owner && !(flags & (0x80000 | WindowMinimizeBox));
    if (ownCaption)
        wf |= Qt::FramelessWindowHint;

    auto *w = new ToolkitGui::NumberedWindow(number, width, height, wf);
    if (ownCaption)
        w->AddOwnCaption();
    w->flags = flags;
    w->owner = owner ? owner->window() : nullptr;
    windows[number] = w;
    SetWindowTitle(number, title);
    w->setProperty("sbInitialPos", QPoint(x, y));
    Place(w, x, y);
    KeepAboveOwner(w);

    buildWindow = number;
    containers.clear();
    if (!(flags & WindowCreatedHidden))
        w->show();
    return w;
}

} // namespace

namespace ToolkitGui {

bool CheckGuiThread(const char *operation)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return true;
    if (threadAssertForTests)
        qFatal("%s called outside the interface thread", operation);
    qWarning("%s called outside the interface thread; ignored", operation);
    return false;
}

void EnsureStarted()
{
    static bool started = false;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (started || !app)
        return;
    started = true;
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    app->setQuitOnLastWindowClosed(false);
    StyleToolTips();
    InstallKeyFilter();
}

NumberedWindow::NumberedWindow(int number, int clientWidth, int clientHeight, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), number(number)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client = new QWidget(this);
    client->setFixedSize(clientWidth, clientHeight);
    layout->addWidget(client);
    layout->activate();
}

void NumberedWindow::SetMenuBar(QWidget *menuBar)
{
    layout()->setMenuBar(menuBar);
}

void NumberedWindow::AddOwnCaption()
{
    ownCaption = true;
    auto *caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("ownCaption"));
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAutoFillBackground(true);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::HighlightedText));
    caption->setPalette(palette);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    caption->setFixedSize(client->width(), QFontMetrics(font).height() + 8);
    // Dragged by its caption, as a window with a frame is.
    caption->installEventFilter(this);
    connect(this, &QWidget::windowTitleChanged, caption, &QLabel::setText);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, caption);
    layout()->activate();
}

bool NumberedWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("ownCaption") &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && windowHandle() && !inputDisabled) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NumberedWindow::setVisible(bool visible)
{
    if (visible && !shownOnce) {
        shownOnce = true;
        const QPoint at = property("sbInitialPos").toPoint();
        Place(this, at.x(), at.y());
    }
    QWidget::setVisible(visible);
}

QSize NumberedWindow::TotalSize()
{
    layout()->activate();
    return size();
}

void NumberedWindow::MoveQuietly(const QPoint &topLeft)
{
    quietMove = true;
    move(topLeft);
    quietMove = false;
}

void NumberedWindow::closeEvent(QCloseEvent *event)
{
    // The close box only reports; the program decides. A disabled window
    // drops the request (window managers still send it).
    event->ignore();
    if (!inputDisabled)
        PostEvent(CloseWindowEvent, number);
}

void NumberedWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A caption without buttons offers no way to hide the window; should a
    // window manager's own key minimise it all the same, it comes back at
    // once: it shows work under way.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && ownCaption)
        QTimer::singleShot(0, this, [this] {
            if (!isMinimized())
                return;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
            raise();
        });
}

void NumberedWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (quietMove || !isVisible() || !moveHandler)
        return;
    const QRect proposed = frameGeometry();
    const QRect wanted = moveHandler(number, proposed);
    if (wanted.topLeft() != proposed.topLeft())
        MoveQuietly(wanted.topLeft());
}

NumberedWindow *NewestOwnedWindow(const QWidget *owner)
{
    NumberedWindow *found = nullptr;
    for (auto &[n, w] : windows)
        if (w->owner == owner && w->isVisible())
            found = w;
    return found;
}

NumberedWindow *FindWindow(int number)
{
    auto it = windows.find(number);
    return it == windows.end() ? nullptr : it->second;
}

int WindowNumberOf(const QWidget *widget)
{
    if (!widget)
        return 0;
    const QWidget *top = widget->window();
    for (auto &[n, w] : windows)
        if (w == top)
            return n;
    return 0;
}

QWidget *GadgetParent(int *window)
{
    NumberedWindow *w = FindWindow(buildWindow);
    if (!w)
        return nullptr;
    if (window)
        *window = buildWindow;
    while (!containers.empty() && !containers.back())
        containers.pop_back();
    return containers.empty() ? w->Client() : containers.back().data();
}

void PushContainer(QWidget *container)
{
    containers.emplace_back(container);
}

void PopContainer()
{
    if (!containers.empty())
        containers.pop_back();
}

} // namespace ToolkitGui

int MakeColour(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

QColor ColourToQColor(int colour)
{
    if (colour < 0)
        return {};
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QWidget *OpenNumberedWindow(int window, int x, int y, int width, int height, const QString &title, int flags)
{
    return Open(window, x, y, width, height, title, flags, nullptr);
}

QWidget *OpenOwnedWindow(int window, int x, int y, int width, int height, const QString &title, int flags,
                         QWidget *owner)
{
    return Open(window, x, y, width, height, title, flags, owner);
}

void CloseNumberedWindow(int window)
{
    SB_GUI_THREAD_ONLY();
    auto it = windows.find(window);
    if (it == windows.end())
        return;
    ToolkitGui::NumberedWindow *w = it->second;
    windows.erase(it);
    ToolkitGui::ForgetWindowGadgets(window);
    ToolkitGui::ForgetWindowShortcuts(window);
    if (buildWindow == window) {
        buildWindow = 0;
        containers.clear();
    }
    w->hide();
    delete w;
}

void CloseAllWindows()
{
    SB_GUI_THREAD_ONLY();
    while (!windows.empty())
        CloseNumberedWindow(windows.begin()->first);
    ToolkitGui::ForgetAllMenus();
}

bool WindowExists(int window)
{
    SB_GUI_THREAD_ONLY(false);
    return ToolkitGui::FindWindow(window) != nullptr;
}

QWidget *GetWindowHandle(int window)
{
    SB_GUI_THREAD_ONLY(nullptr);
    return ToolkitGui::FindWindow(window);
}

void SetWindowTitle(int window, const QString &title)
{
    SB_GUI_THREAD_ONLY();
    if (auto *w = ToolkitGui::FindWindow(window)) {
        w->title = title;
        // "[*]" is Qt's modified-marker placeholder; doubled it shows as is.
        QString shown = title;
        w->setWindowTitle(shown.replace("[*]", "[*][*]"));
    }
}

QString GetWindowTitle(int window)
{
    SB_GUI_THREAD_ONLY({});
    auto *w = ToolkitGui::FindWindow(window);
    return w ? w->title : QString();
}

void SetWindowColour(int window, int colour)
{
    SB_GUI_THREAD_ONLY();
    auto *w = ToolkitGui::FindWindow(window);
    if (!w)
        return;
    QPalette p;
    if (colour >= 0)
        p.setColor(QPalette::Window, ColourToQColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->Client()->setAutoFillBackground(true);
}

void SetWindowDisabled(int window, int flag)
{
    SB_GUI_THREAD_ONLY();
    // Not QWidget::setEnabled: its greyed palette would make the
    // information bar unreadable exactly while a form reports on it. The
    // input filter drops the window's input instead; its look stays.
    if (auto *w = ToolkitGui::FindWindow(window)) {
        w->inputDisabled = flag != 0;
        if (flag != 0 && w->isActiveWindow())
            if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == w)
                focus->clearFocus();
    }
}

int IsWindowDisabled(int window)
{
    SB_GUI_THREAD_ONLY(0);
    auto *w = ToolkitGui::FindWindow(window);
    return w && w->inputDisabled ? 1 : 0;
}

void SetWindowHidden(int window, int flag)
{
    SB_GUI_THREAD_ONLY();
    if (auto *w = ToolkitGui::FindWindow(window))
        w->setVisible(flag == 0);
}

void ActivateWindow(int window)
{
    SB_GUI_THREAD_ONLY();
    if (auto *w = ToolkitGui::FindWindow(window)) {
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

void SetWindowTopmost(int window, int flag)
{
    SB_GUI_THREAD_ONLY();
    auto *w = ToolkitGui::FindWindow(window);
    if (!w || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == (flag != 0))
        return;
    const bool shown = w->isVisible();
    const QPoint at = w->pos();
    // Changing the flags makes a new native window: hidden, owner lost.
    w->setWindowFlag(Qt::WindowStaysOnTopHint, flag != 0);
    KeepAboveOwner(w);
    w->MoveQuietly(at);
    if (shown)
        w->show();
}

void SetWindowKeptInSight(int window, int x, int y, int width, int height)
{
    SB_GUI_THREAD_ONLY();
    if (auto *w = ToolkitGui::FindWindow(window))
        w->keptInSight = QRect(x, y, width, height);
}

QPoint KeepStripInSight(const QRect &frame, const QRect &keep, const QRect &workArea)
{
    if (!frame.intersects(keep))
        return frame.topLeft();
    const int top = keep.top() - frame.height();
    // No room above: the window stays where it was placed.
    if (top < workArea.top())
        return frame.topLeft();
    return QPoint(frame.left(), top);
}

QPoint PlaceBeside(const QSize &frame, const QRect &asker, const QRect &workArea)
{
    const int roomRight = workArea.right() - asker.right();
    const int roomLeft = asker.left() - workArea.left();
    // Without room on either side it goes to the right edge: every window
    // keeps its buttons at the left.
    int x = workArea.right() + 1 - frame.width();
    if (roomRight >= frame.width())
        x = asker.right() + 1;
    else if (roomLeft >= frame.width())
        x = asker.left() - frame.width();
    x = qMax(workArea.left(), qMin(x, workArea.right() + 1 - frame.width()));
    const int y = qMax(workArea.top(), qMin(asker.top(), workArea.bottom() + 1 - frame.height()));
    return QPoint(x, y);
}

void SetWindowMoveHandler(WindowMoveHandler handler)
{
    moveHandler = std::move(handler);
}

QRect GetDesktopWorkArea()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void StartWindowTimer(int window, int id, int periodMs, std::function<void()> procedure)
{
    SB_GUI_THREAD_ONLY();
    auto *w = ToolkitGui::FindWindow(window);
    if (!w || !procedure)
        return;
    StopWindowTimer(window, id);
    auto *timer = new QTimer(w);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(procedure));
    w->timers[id] = timer;
    timer->start(periodMs);
}

void StopWindowTimer(int window, int id)
{
    SB_GUI_THREAD_ONLY();
    auto *w = ToolkitGui::FindWindow(window);
    if (!w)
        return;
    auto it = w->timers.find(id);
    if (it != w->timers.end()) {
        delete it->second;
        w->timers.erase(it);
    }
}

void SetGuiThreadAssertForTests(bool on)
{
    threadAssertForTests = on;
}
