#pragma once
// Numbered windows. A window is a top-level widget with a fixed client area
// (a menu bar adds height above it); gadget positions are relative to the
// client area. Native handles are the windows' QWidget pointers.
//
// Every operation here and in Gadgets.h, Menus.h and Fonts.h belongs to the
// interface thread; called from another thread it warns and does nothing.
#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

// Window flags.
constexpr int WindowCentred = 1;            // centred on the screen; x, y ignored
constexpr int WindowCentredOnParent = 2;    // centred on the owner
constexpr int WindowBesideOwner = 4;        // beside the owner where the screen has room
constexpr int WindowCaptionClose = 0xC80000; // caption with a close box
constexpr int WindowMinimizeBox = 0x20000;
constexpr int WindowCreatedHidden = 0x10000000;

// Colours are 0xBBGGRR; -1 means the default colour.
constexpr int DefaultColour = -1;
int MakeColour(int red, int green, int blue);
QColor ColourToQColor(int colour);

// Opens the window (replacing one open under the number) and makes it the
// window the following gadgets go into; nullptr when it cannot be created.
QWidget *OpenNumberedWindow(int window, int x, int y, int width, int height, const QString &title, int flags);
// The same, kept above its owner. The owned window is not a Qt child of the
// owner: disabling the owner must not disable it.
QWidget *OpenOwnedWindow(int window, int x, int y, int width, int height, const QString &title, int flags,
                         QWidget *owner);
// A strip of the window's client area (for the main window, its information
// bar) that the windows it owns are placed to leave in sight.
void SetWindowKeptInSight(int window, int x, int y, int width, int height);
// Where a window with the frame `frame` goes so that `keep` stays in sight:
// moved up just enough when the work area has room above, else unchanged.
QPoint KeepStripInSight(const QRect &frame, const QRect &keep, const QRect &workArea);
// Where a window of the frame size goes beside `asker`: right of it, else
// left of it, when it fits in the work area; otherwise at the right edge of
// the work area. Its top is the asker's, kept inside the area.
QPoint PlaceBeside(const QSize &frame, const QRect &asker, const QRect &workArea);
// Destroys the window with its gadgets, menu bar, shortcuts and timers.
void CloseNumberedWindow(int window);
// Closes every window and pop-up menu, for the program's end.
void CloseAllWindows();

bool WindowExists(int window);
QWidget *GetWindowHandle(int window);

void SetWindowTitle(int window, const QString &title);
QString GetWindowTitle(int window);
void SetWindowColour(int window, int colour);
// 1: the window takes no input at all, not even its close box; 0: enabled.
// It keeps its look; activating it activates the window it owns instead.
void SetWindowDisabled(int window, int flag);
int IsWindowDisabled(int window);
void SetWindowHidden(int window, int flag);
void ActivateWindow(int window);
void SetWindowTopmost(int window, int flag);

// Called when the user moves a window, with the frame rectangle in screen
// coordinates; the window is moved to the rectangle returned. Empty: none.
using WindowMoveHandler = std::function<QRect(int window, QRect proposed)>;
void SetWindowMoveHandler(WindowMoveHandler handler);

// The desktop area not taken by panels (right = x + width).
QRect GetDesktopWorkArea();

// A repeating timer of a window; starting an id again replaces it. It ends
// with the window.
void StartWindowTimer(int window, int id, int periodMs, std::function<void()> procedure);
void StopWindowTimer(int window, int id);

// Tests: make a call from a wrong thread fatal instead of a warning.
void SetGuiThreadAssertForTests(bool on);
