#include "Toolkit/Events.h"
#include "Toolkit/Database.h"
#include "Toolkit/Trace.h"
#include "Toolkit/WindowsInternal.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <deque>
#include <sys/socket.h>
#include <unistd.h>
#include <map>
#include <mutex>

namespace {

struct QueuedEvent {
    int event = 0;
    int window = 0;
    int gadget = 0;
    int menuItem = 0;
    int type = 0;
    bool operator==(const QueuedEvent &) const = default;
};

std::mutex queueMutex;
std::deque<QueuedEvent> queue;
QueuedEvent current;

// (window, key) -> event number
std::map<std::pair<int, int>, int> shortcuts;

// Set by RepaintDroppingInput, until the program looks for its next event.
bool inputDropped = false;

// What was given while the program waited is let in, and dropped, before
// the program takes its next event; only then is input taken again.
void DropInputGivenWhileWaiting()
{
    if (!inputDropped)
        return;
    QCoreApplication::processEvents();
    inputDropped = false;
}

bool TakeEvent()
{
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.empty())
        return false;
    current = queue.front();
    queue.pop_front();
    return true;
}

void Append(const QueuedEvent &e, bool coalesce)
{
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (coalesce && !queue.empty() && queue.back() == e)
            return;
        queue.push_back(e);
    }
    // A worker's event must wake the interface thread from its wait.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        if (QThread::currentThread() != app->thread())
            if (auto *dispatcher = QAbstractEventDispatcher::instance(app->thread()))
                dispatcher->wakeUp();
    }
}

bool IsCellEditor(const QWidget *w)
{
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

bool IsPointerInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// A key pressed with Alt held that would still type its letter: a line
// edit takes Alt+I as «i». Such a key is a command, never text. (With Ctrl
// alone the fields type nothing themselves and keep their own Ctrl+A, Ctrl+C.)
bool TypesWithCommandKey(const QKeyEvent &key)
{
    if (!(key.modifiers() & Qt::AltModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The application-wide key filter. A QShortcut would come too late: a
// focused line edit claims Ctrl+A, Ctrl+C and the like for itself.
class KeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        const bool isKey = t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
        // A desktop test's marker: every input sent before it has been
        // handled once it is traced. Pause does nothing in this program.
        if (isKey && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Pause && TraceEnabled()) {
            if (t == QEvent::KeyPress)
                TraceLine("ping");
            return true;
        }
        // The close box of a window (a child widget's close is the program's
        // own doing).
        const bool isClose =
            t == QEvent::Close && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow();
        if (!isKey && !IsPointerInput(t) && t != QEvent::WindowActivate && !isClose)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const int window = ToolkitGui::WindowNumberOf(widget);
        if (window == 0)
            return false; // dialogs, pop-ups, menus
        // Given while a command waits: dropped, never run once it is over.
        // A numbered window's close event only asks the program to close
        // it, so dropping it closes nothing.
        if (inputDropped && (isKey || IsPointerInput(t) || isClose)) {
            if (t == QEvent::ShortcutOverride)
                event->accept();
            if (isClose)
                event->ignore();
            return true;
        }
        if (isClose)
            return false;
        ToolkitGui::NumberedWindow *w = ToolkitGui::FindWindow(window);
        if (w && w->inputDisabled) {
            if (t == QEvent::WindowActivate) {
                // The user clicked the disabled owner: the window that holds
                // it comes to the front with the focus, as the user expects.
                if (widget == w)
                    QTimer::singleShot(0, w, [w] {
                        if (ToolkitGui::NumberedWindow *owned = ToolkitGui::NewestOwnedWindow(w)) {
                            owned->raise();
                            owned->activateWindow();
                        }
                    });
                return false;
            }
            // A disabled window takes no keys, clicks or wheel turns at all;
            // an accepted override keeps Qt's own shortcuts quiet too.
            if (t == QEvent::ShortcutOverride)
                event->accept();
            return true;
        }
        if (!isKey)
            return false;
        // A key the cell editor did not take travels up to its ancestors:
        // it stays the editor's.
        if (event == passedEvent && t == passedType && passedReceiver && widget->isAncestorOf(passedReceiver))
            return false;
        passedEvent = nullptr;
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = ShortcutKeyCode(key->key(), key->modifiers());
        auto it = code == 0 ? shortcuts.end() : shortcuts.find({window, code});
        if (it == shortcuts.end())
            return t == QEvent::KeyPress && TypesWithCommandKey(*key);
        // An open cell editor keeps Return and Escape for itself.
        if ((code == 13 || code == 27) && IsCellEditor(widget)) {
            passedEvent = event;
            passedType = t;
            passedReceiver = widget;
            return false;
        }
        if (t == QEvent::KeyPress)
            Append({MenuEvent, window, 0, it->second, 0}, false);
        // The override is accepted so no Qt shortcut claims the key either.
        if (t == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    const QEvent *passedEvent = nullptr;
    QEvent::Type passedType = QEvent::None;
    QPointer<QWidget> passedReceiver;
};

} // namespace

namespace ToolkitGui {

void InstallKeyFilter()
{
    static KeyFilter *filter = nullptr;
    if (!filter && qApp) {
        filter = new KeyFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

void PostGadgetEvent(int window, int gadget, int type)
{
    Append({GadgetEvent, window, gadget, 0, type}, type == EventTypeChange);
}

void ForgetWindowShortcuts(int window)
{
    for (auto it = shortcuts.begin(); it != shortcuts.end();) {
        if (it->first.first == window)
            it = shortcuts.erase(it);
        else
            ++it;
    }
}

} // namespace ToolkitGui

namespace {
bool sessionEnding = false;
void RunSessionEndHandler();
} // namespace

int WaitForEvent()
{
    SB_GUI_THREAD_ONLY(0);
    // The program is back at its queue: what it does next may wait for a
    // locked database file for the whole wait time once.
    StartDatabaseWaitBudget();
    DropInputGivenWhileWaiting();
    while (!TakeEvent()) {
        // Long work drains the queue to keep its windows painting; what the
        // session's end posted is posted again, so it is never lost there.
        if (sessionEnding) {
            RunSessionEndHandler();
            if (TakeEvent())
                break;
        }
        // Tells a desktop test that everything it caused so far is done.
        if (TraceEnabled())
            TraceLine("idle");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return current.event;
}

int PollEvent()
{
    SB_GUI_THREAD_ONLY(0);
    StartDatabaseWaitBudget();
    DropInputGivenWhileWaiting();
    QCoreApplication::processEvents();
    if (!TakeEvent())
        return 0;
    return current.event;
}

void RepaintDroppingInput()
{
    SB_GUI_THREAD_ONLY();
    if (!QCoreApplication::instance())
        return;
    inputDropped = true;
    QCoreApplication::processEvents();
}

int GetEventWindow()
{
    return current.window;
}

int GetEventGadget()
{
    return current.gadget;
}

int GetEventMenuItem()
{
    return current.menuItem;
}

int GetEventType()
{
    return current.type;
}

void PostEvent(int event, int window, int gadget, int menuItem, int type)
{
    Append({event, window, gadget, menuItem, type}, false);
}

void ClearEvents()
{
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.clear();
}

void AddWindowShortcut(int window, int key, int eventNumber)
{
    SB_GUI_THREAD_ONLY();
    ToolkitGui::EnsureStarted();
    shortcuts[{window, key}] = eventNumber;
}

void RemoveWindowShortcut(int window, int key)
{
    SB_GUI_THREAD_ONLY();
    shortcuts.erase({window, key});
}

int ShortcutKeyCode(int qtKey, int qtModifiers)
{
    int code = 0;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        code = qtKey; // Qt's codes are the virtual-key codes here
    else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        code = 112 + (qtKey - Qt::Key_F1);
    else {
        switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: code = 13; break;
        case Qt::Key_Escape: code = 27; break;
        case Qt::Key_Backspace: code = 8; break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: code = 9; break;
        case Qt::Key_Space: code = 32; break;
        case Qt::Key_PageUp: code = 33; break;
        case Qt::Key_PageDown: code = 34; break;
        case Qt::Key_End: code = 35; break;
        case Qt::Key_Home: code = 36; break;
        case Qt::Key_Left: code = 37; break;
        case Qt::Key_Up: code = 38; break;
        case Qt::Key_Right: code = 39; break;
        case Qt::Key_Down: code = 40; break;
        case Qt::Key_Insert: code = 45; break;
        case Qt::Key_Delete: code = 46; break;
        default: return 0;
        }
    }
    if (qtModifiers & Qt::ShiftModifier)
        code |= ShortcutShift;
    if (qtModifiers & Qt::ControlModifier)
        code |= ShortcutControl;
    if (qtModifiers & Qt::AltModifier)
        code |= ShortcutAlt;
    return code;
}

namespace {

int sessionEndPipe[2] = {-1, -1};
std::function<void()> sessionEndHandler;

extern "C" void OnSessionEndSignal(int)
{
    const char byte = 1;
    // Only a write: nothing else is safe inside a signal handler.
    [[maybe_unused]] const ssize_t written = ::write(sessionEndPipe[1], &byte, 1);
}

void RunSessionEndHandler()
{
    if (sessionEndHandler)
        sessionEndHandler();
}

} // namespace

int SessionEnding()
{
    return sessionEnding ? 1 : 0;
}

void EndSession()
{
    SB_GUI_THREAD_ONLY();
    sessionEnding = true;
    // A statement waiting for another program's lock stops waiting: the
    // session will not wait for it.
    StopDatabaseWaits(true);
    // Open boxes and dialogs end as if cancelled; their callers go on, and
    // every box asked for from now on answers the same without showing.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
                dialog->reject();
    RunSessionEndHandler();
}

void ResetSessionEnd()
{
    sessionEnding = false;
    StopDatabaseWaits(false);
}

void SetSessionEndHandler(std::function<void()> handler)
{
    SB_GUI_THREAD_ONLY();
    sessionEndHandler = std::move(handler);
    static bool installed = false;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (installed || !app || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sessionEndPipe) != 0)
        return;
    installed = true;
    auto *notifier = new QSocketNotifier(sessionEndPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char bytes[16];
        [[maybe_unused]] const ssize_t n = ::read(sessionEndPipe[0], bytes, sizeof bytes);
        EndSession();
    });
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager &) { EndSession(); });
    struct sigaction action {};
    action.sa_handler = OnSessionEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}
