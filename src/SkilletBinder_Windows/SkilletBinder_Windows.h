#pragma once
// Window layouts. Each Open...Window builds one numbered window.
#include <QString>

class QWidget;

// One of the 27 commands of the main window: its menu bar item, its
// shortcut on window 1 and its pop-up item, with their captions.
struct MainCommand {
    const char *menuTitle;    // "Files", "Data", "Tools", "Setup", "Help"
    int menuItem;
    const char *menuText;
    int shortcut;             // event number of the key on window 1
    int keyCode;              // virtual-key code plus modifier bits
    int popupItem;
    const char *popupText;
    int picture;              // built-in image, 0 for the check-marked toggles
    bool separatorBefore;     // on the menu bar
    bool popupSeparatorBefore;
};

constexpr int MainCommandCount = 27;
extern const MainCommand MainCommands[MainCommandCount];

// The key text of a command on the menu bar («Alt + B», «Ctrl + A», «F2»)
// and in the pop-up menu («Alt  + B»).
QString MenuKeyText(int keyCode);
QString PopupKeyText(int keyCode);

// Builds window 1 with its menu bar and gadgets and shows it; the window's
// handle, or nullptr when it cannot be opened.
QWidget *OpenMainWindow();
// The recipe list's pop-up menu, from PopupMenuTexts.
void BuildRecipeListPopupMenu();
// The 28 keyboard shortcuts of window 1.
void AddMainWindowShortcuts();

// The import progress window (5), shown while files are imported.
QWidget *OpenImportReportWindow();

// The recipe form (2), built hidden and shown once its gadgets exist; the
// window's handle, or nullptr when it cannot be opened.
QWidget *OpenRecipeWindow();

// The picture window (8): the selected recipe's picture on its own.
QWidget *OpenPictureWindow();
// The instructions editor (11).
QWidget *OpenInstructionsWindow();
// The advanced find (4).
QWidget *OpenFindWindow();
// The print window (7).
QWidget *OpenPrintWindow();

// The look every window shares: greys for window, panels and fields, and
// "Comic Sans MS" in a font of each gadget's own, numbered like the gadget.
constexpr int WindowBackgroundColour = 0xA2A2A2;
constexpr int PanelBackgroundColour = 0xBFBFBF;
constexpr int FieldBackgroundColour = 0xDBDBDB;
void LayoutFont(int gadget, int size);
// A container with a thin border on the panel colour; gadgets created next
// go into it until CloseContainer.
void LayoutContainer(int gadget, int x, int y, int width, int height);
// A label on the panel colour.
void LayoutLabel(int gadget, int x, int y, int width, int height, const QString &text, int size = 10,
                 int flags = 0);
// An edit field on the field colour.
void LayoutField(int gadget, int x, int y, int width, int height, int flags, int size = 10);

// The export form (9): search row, buttons, options and file type.
QWidget *OpenExportWindow();
// The quick import (12): the files of the quick-import folder with check
// boxes, the buttons and the two message lines.
QWidget *OpenQuickImportWindow();
// The transfer window (13): the attached database's recipes with check
// boxes, the selected one shown beside them, buttons and the title search.
QWidget *OpenTransferWindow();
// The setup window (6): import options, list size and the title dictionary.
QWidget *OpenSetupWindow();
// The About window (3): the logo over the About text.
QWidget *OpenAboutWindow();
// The help window (10): the help text, its search and the Print button;
// kept in front of the window that asked for it, which owns it.
QWidget *OpenHelpWindow(int askingWindow);
