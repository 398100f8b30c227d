#include "Toolkit/Menus.h"
#include "Toolkit/Events.h"
#include "Toolkit/WindowsInternal.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include <map>

namespace {

struct MenuRecord {
    QPointer<QMenuBar> bar;
    QPointer<QMenu> popup;
    QPointer<QWidget> open; // the bar or menu that items go into
    int window = 0;         // where chosen items are reported
    std::map<int, QPointer<QAction>> items;
};

std::map<int, MenuRecord> menus;
int buildMenu = 0;

// "&" would make a mnemonic; the tab stays: QMenu shows what follows it as
// key text without making it a shortcut.
QString MenuText(const QString &caption)
{
    QString text = caption;
    return text.replace('&', "&&");
}

MenuRecord *Find(int menu)
{
    auto it = menus.find(menu);
    if (it == menus.end())
        return nullptr;
    if (!it->second.bar && !it->second.popup) { // its window is gone
        menus.erase(it);
        return nullptr;
    }
    return &it->second;
}

QAction *Item(int menu, int item)
{
    MenuRecord *m = Find(menu);
    if (!m)
        return nullptr;
    auto it = m->items.find(item);
    return it == m->items.end() ? nullptr : it->second.data();
}

void AddItem(int item, const QString &caption, ObjectNumber pictureHandle)
{
    MenuRecord *m = Find(buildMenu);
    if (!m || !m->open)
        return;
    auto *action = new QAction(MenuText(caption), m->open);
    if (pictureHandle) {
        const QPixmap pixmap = ToolkitGui::PixmapOfHandle(pictureHandle);
        if (!pixmap.isNull())
            action->setIcon(QIcon(pixmap));
    }
    const int menu = buildMenu;
    QObject::connect(action, &QAction::triggered, action, [menu, item, action]() {
        // Qt flips a checkable item when it is chosen; its mark belongs
        // to SetMenuItemChecked alone.
        if (action->isCheckable()) {
            QSignalBlocker block(action);
            action->setChecked(action->property("sbChecked").toBool());
        }
        MenuRecord *r = Find(menu);
        PostEvent(MenuEvent, r ? r->window : 0, 0, item, 0);
    });
    m->open->addAction(action);
    m->items[item] = action;
}

} // namespace

namespace ToolkitGui {

void ForgetAllMenus()
{
    for (auto &[n, m] : menus)
        delete m.popup.data();
    menus.clear();
    buildMenu = 0;
}

} // namespace ToolkitGui

int CreateImageMenuBar(int menu, QWidget *window)
{
    SB_GUI_THREAD_ONLY(0);
    const int number = ToolkitGui::WindowNumberOf(window);
    ToolkitGui::NumberedWindow *w = ToolkitGui::FindWindow(number);
    if (!w || w != window->window())
        return 0;
    FreeMenu(menu);
    auto *bar = new QMenuBar(w);
    bar->setNativeMenuBar(false); // inside the window, above the client area
    w->SetMenuBar(bar);
    MenuRecord &m = menus[menu];
    m.bar = bar;
    m.open = bar;
    m.window = number;
    buildMenu = menu;
    return 1;
}

int CreateImagePopupMenu(int menu, int)
{
    SB_GUI_THREAD_ONLY(0);
    ToolkitGui::EnsureStarted();
    FreeMenu(menu);
    auto *popup = new QMenu();
    MenuRecord &m = menus[menu];
    m.popup = popup;
    m.open = popup;
    buildMenu = menu;
    return 1;
}

void AddMenuTitle(const QString &caption)
{
    SB_GUI_THREAD_ONLY();
    MenuRecord *m = Find(buildMenu);
    if (!m)
        return;
    if (m->bar)
        m->open = m->bar->addMenu(MenuText(caption));
    else
        m->open = m->popup->addMenu(MenuText(caption));
}

void AddMenuItem(int item, const QString &caption)
{
    SB_GUI_THREAD_ONLY();
    AddItem(item, caption, 0);
}

void AddImageMenuItem(int item, const QString &caption, ObjectNumber pictureHandle)
{
    SB_GUI_THREAD_ONLY();
    AddItem(item, caption, pictureHandle);
}

void AddMenuSeparator()
{
    SB_GUI_THREAD_ONLY();
    MenuRecord *m = Find(buildMenu);
    if (!m || !m->open)
        return;
    if (auto *menu = qobject_cast<QMenu *>(m->open.data()))
        menu->addSeparator();
    else if (auto *bar = qobject_cast<QMenuBar *>(m->open.data()))
        bar->addSeparator();
}

void SetMenuItemChecked(int menu, int item, int flag)
{
    SB_GUI_THREAD_ONLY();
    QAction *action = Item(menu, item);
    if (!action)
        return;
    QSignalBlocker block(action);
    action->setCheckable(true);
    action->setProperty("sbChecked", flag != 0);
    action->setChecked(flag != 0);
}

int GetMenuItemChecked(int menu, int item)
{
    SB_GUI_THREAD_ONLY(0);
    QAction *action = Item(menu, item);
    return action && action->isChecked() ? 1 : 0;
}

void ShowPopupMenu(int menu, QWidget *window)
{
    SB_GUI_THREAD_ONLY();
    MenuRecord *m = Find(menu);
    if (!m || !m->popup)
        return;
    m->window = ToolkitGui::WindowNumberOf(window);
    m->popup->popup(QCursor::pos());
}

void FreeMenu(int menu)
{
    SB_GUI_THREAD_ONLY();
    auto it = menus.find(menu);
    if (it == menus.end())
        return;
    delete it->second.bar.data();
    delete it->second.popup.data();
    menus.erase(it);
    if (buildMenu == menu)
        buildMenu = 0;
}

QWidget *GetMenuHandle(int menu)
{
    MenuRecord *m = Find(menu);
    if (!m)
        return nullptr;
    return m->bar ? static_cast<QWidget *>(m->bar.data()) : m->popup.data();
}
