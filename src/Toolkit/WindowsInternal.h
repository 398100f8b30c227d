#pragma once
// Shared state of the window half of the toolkit layer: numbered windows,
// the place where new gadgets go, the interface-thread check. Not for use
// outside src/Toolkit.
#include "Toolkit/Objects.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QTimer;

#include <functional>
#include <map>

namespace ToolkitGui {

// False (after a warning, or a fatal error when tests ask for it) when the
// caller is not on the interface thread.
bool CheckGuiThread(const char *operation);

// Font substitution, the key filter and the application settings; run once.
void EnsureStarted();
void InstallKeyFilter();

// A numbered window: a top-level widget whose client area (below an
// optional menu bar) has a fixed size. The close box never closes it.
class NumberedWindow : public QWidget {
public:
    NumberedWindow(int number, int clientWidth, int clientHeight, Qt::WindowFlags flags);

    int Number() const { return number; }
    QWidget *Client() const { return client; }
    // Puts the menu bar above the client area; the window grows by its height.
    void SetMenuBar(QWidget *menuBar);
    // A caption above the client area (and menu bar) that shows the title,
    // for a window the window manager draws no frame for.
    void AddOwnCaption();
    // Client size plus menu bar and own caption.
    QSize TotalSize();
    // Moves without consulting the move handler.
    void MoveQuietly(const QPoint &topLeft);
    // Centres the window again before it is first shown: its menu bar may
    // have grown since it was opened.
    void setVisible(bool visible) override;

    bool inputDisabled = false;
    bool ownCaption = false;
    int flags = 0;
    QString title;
    QPointer<QWidget> owner;
    // In client coordinates; the windows it owns leave it in sight.
    QRect keptInSight;
    std::map<int, QTimer *> timers;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    int number;
    QWidget *client;
    bool quietMove = false;
    bool shownOnce = false;
};

NumberedWindow *FindWindow(int number);
// A visible window kept above the given owner; nullptr when none.
NumberedWindow *NewestOwnedWindow(const QWidget *owner);
// The numbered window a widget belongs to; 0 when none.
int WindowNumberOf(const QWidget *widget);

// Where the next gadget goes: the open container or the client area of the
// window being built; nullptr when no window is being built.
QWidget *GadgetParent(int *window);
void PushContainer(QWidget *container);
void PopContainer();

// Called when a window goes away.
void ForgetWindowGadgets(int window);
void ForgetWindowShortcuts(int window);

// The picture behind a picture handle as a pixmap; null when there is none.
QPixmap PixmapOfHandle(ObjectNumber handle);

// Appends a gadget event; a Change identical to the last queued event is
// not queued twice (it says "look again", once is enough).
void PostGadgetEvent(int window, int gadget, int type);

} // namespace ToolkitGui

#define SB_GUI_THREAD_ONLY(result)                      \
    do {                                                \
        if (!ToolkitGui::CheckGuiThread(__func__))      \
            return result;                              \
    } while (false)
