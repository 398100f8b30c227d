#pragma once
// Numbered menus: a window's menu bar and pop-up menus. A chosen item
// arrives as a MenuEvent with the item's number. A caption's text after a
// tab is shown right-aligned as key text only; the keys themselves are
// window shortcuts (Events.h).
#include "Toolkit/Objects.h"

#include <QString>

class QWidget;

// Starts the window's menu bar and makes it the menu being built; nonzero
// on success.
int CreateImageMenuBar(int menu, QWidget *window);
// Starts a pop-up menu and makes it the menu being built. The flags (1 for
// pictures) change nothing here: every menu can show pictures.
int CreateImagePopupMenu(int menu, int flags = 1);
// On a menu bar the next menu; on a pop-up a cascading submenu.
void AddMenuTitle(const QString &caption);
void AddMenuItem(int item, const QString &caption);
void AddImageMenuItem(int item, const QString &caption, ObjectNumber pictureHandle);
void AddMenuSeparator();
// Sets or clears an item's check mark. Choosing an item never changes it.
void SetMenuItemChecked(int menu, int item, int flag);
int GetMenuItemChecked(int menu, int item);
// Shows the pop-up at the mouse position and returns at once; the chosen
// item arrives later as a MenuEvent for the window; dismissing sends nothing.
void ShowPopupMenu(int menu, QWidget *window);
void FreeMenu(int menu);

// The Qt object of a menu (QMenuBar or QMenu), for tests.
QWidget *GetMenuHandle(int menu);
