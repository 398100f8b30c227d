#pragma once
#include <functional>
// The event queue and the keyboard shortcuts. The program pulls events:
// Qt's signals and filters only append to the layer's queue, and program
// code runs only from the main loop (QApplication::exec is never called).

// Event codes.
constexpr int CloseWindowEvent = 16;
constexpr int GadgetEvent = 13100;
constexpr int MenuEvent = 13101;

// Gadget event types.
constexpr int EventTypeLeftClick = 0;
constexpr int EventTypeRightClick = 1;
constexpr int EventTypeLeftDoubleClick = 2;
constexpr int EventTypeRightDoubleClick = 3;
constexpr int EventTypeChange = 0x300;
constexpr int EventTypeFocusGained = 14000;
constexpr int EventTypeFocusLost = 14001;
constexpr int EventTypeDragStart = 14002;

// Shortcut keys: a virtual-key code (65-90 A-Z, 48-57 digits, 13 Return,
// 27 Escape, 112-123 F1-F12 ...) plus these modifier bits.
constexpr int ShortcutShift = 0x10000;
constexpr int ShortcutControl = 0x20000;
constexpr int ShortcutAlt = 0x40000;

// Waits without a time-out for the next event and returns its code.
int WaitForEvent();
// The next event's code, or 0 at once when none is waiting; lets the
// windows repaint.
int PollEvent();
// Lets the windows repaint while a command waits (for another program's
// lock on the database), taking nothing from the queue: the keys,
// clicks, wheel turns and close boxes given to the program's windows
// meanwhile are dropped, so none of them runs as a command of its own once
// the wait is over. Input stays dropped until the program next looks for an
// event (WaitForEvent, PollEvent), which first lets in, to be dropped too,
// what was given until then. Dialogs and message boxes keep their input.
void RepaintDroppingInput();

// The event last returned by WaitForEvent or PollEvent.
int GetEventWindow();
int GetEventGadget();
int GetEventMenuItem(); // the menu item or shortcut number
int GetEventType();

// Appends an event to the queue, as a window, gadget or menu would; any
// thread may call it. Tests and the dispatcher script events with it.
void PostEvent(int event, int window, int gadget = 0, int menuItem = 0, int type = 0);
// Drops every waiting event.
void ClearEvents();

// The key, pressed while the window is active, arrives as a MenuEvent with
// eventNumber; adding a key again replaces its number.
void AddWindowShortcut(int window, int key, int eventNumber);
void RemoveWindowShortcut(int window, int key);

// The shortcut key code of a Qt key and modifiers; 0 for keys without one.
int ShortcutKeyCode(int qtKey, int qtModifiers);

// Calls the handler on the interface thread, from the event loop, when the
// session ends the program: SIGTERM, SIGHUP or SIGINT, or the session
// manager's quit. The program should end as its Exit command does.
// The end of the session also closes open boxes and dialogs as cancelled,
// and from then on every box answers as cancelled without showing; long
// work asks SessionEnding and stops at its next step; a statement waiting
// for another program's lock on the database gives up. WaitForEvent calls
// the handler again whenever the queue is empty, so what it posts cannot
// be lost to a loop that drains the queue.
void SetSessionEndHandler(std::function<void()> handler);
// 1 once the session's end has arrived.
int SessionEnding();
// What the session's end does (the signals and the session manager call
// it; tests too).
void EndSession();
// Forgets the session's end (tests run many programs in one process).
void ResetSessionEnd();
