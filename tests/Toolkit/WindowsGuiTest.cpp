// Numbered windows, the event queue, shortcuts, menus and dialogs.
#include "Toolkit/DialogsQt.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Menus.h"
#include "Toolkit/Windows.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMouseEvent>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <thread>
#include <vector>

namespace {

struct Ev {
    int code, window, gadget, item, type;
    bool operator==(const Ev &) const = default;
};

void PrintTo(const Ev &e, std::ostream *os)
{
    *os << "{" << e.code << ", w" << e.window << ", g" << e.gadget << ", i" << e.item << ", t" << e.type << "}";
}

// The queued events, without focus reports (windows shown by a test take
// the focus as they would on screen); withFocus keeps them.
std::vector<Ev> Drain(bool withFocus = false)
{
    std::vector<Ev> events;
    while (int code = PollEvent()) {
        const int type = GetEventType();
        if (!withFocus && code == GadgetEvent && (type == EventTypeFocusGained || type == EventTypeFocusLost))
            continue;
        events.push_back({code, GetEventWindow(), GetEventGadget(), GetEventMenuItem(), type});
    }
    return events;
}

void Pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A key as the platform delivers it: the override first, then press and release.
void PressKey(QWidget *w, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, text);
    QApplication::sendEvent(w, &override);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

void ClickMouse(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(w, &release);
}

Ev Menu(int window, int item)
{
    return {MenuEvent, window, 0, item, 0};
}

class WindowsGui : public ::testing::Test {
protected:
    void SetUp() override { ClearEvents(); }
    void TearDown() override
    {
        CloseAllWindows();
        SetWindowMoveHandler(nullptr);
        Pump();
        ClearEvents();
    }
};

TEST_F(WindowsGui, PollEventOnEmptyQueueGivesZeroAndQueuedEventsComeInOrder)
{
    EXPECT_EQ(PollEvent(), 0);
    PostEvent(MenuEvent, 1, 0, 315);
    PostEvent(GadgetEvent, 2, 107, 0, EventTypeLeftClick);
    EXPECT_EQ(WaitForEvent(), MenuEvent);
    EXPECT_EQ(GetEventMenuItem(), 315);
    EXPECT_EQ(GetEventWindow(), 1);
    EXPECT_EQ(WaitForEvent(), GadgetEvent);
    EXPECT_EQ(GetEventGadget(), 107);
    EXPECT_EQ(GetEventWindow(), 2);
    EXPECT_EQ(GetEventType(), EventTypeLeftClick);
    EXPECT_EQ(PollEvent(), 0);

    PostEvent(CloseWindowEvent, 3);
    ClearEvents();
    EXPECT_EQ(PollEvent(), 0);
}

TEST_F(WindowsGui, EventPostedByAnotherThreadWakesTheWait)
{
    // A safety net so a missing wake-up fails instead of hanging; far
    // beyond what a busy machine needs to start the thread.
    QTimer::singleShot(60000, [] { PostEvent(999, 0); });
    std::thread worker([] { PostEvent(MenuEvent, 1, 0, 342); });
    const int code = WaitForEvent();
    worker.join();
    EXPECT_EQ(code, MenuEvent);
    EXPECT_EQ(GetEventMenuItem(), 342);
}

TEST_F(WindowsGui, WindowHasFixedClientAreaAndIsCentredAsAsked)
{
    QWidget *w = OpenNumberedWindow(1, 27, 85, 970, 716, "", WindowCentred | WindowCreatedHidden | WindowCaptionClose);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(CreateImageMenuBar(1, w), 1);
    AddMenuTitle("Files");
    AddMenuItem(2, "Backup recipes\tAlt + B");
    QWidget *label = CreateLabel(36, 10, 15, 150, 20, "Recipe version:");
    SetWindowHidden(1, 0);
    Pump();
    EXPECT_TRUE(w->isVisible());

    const int menuHeight = GetMenuHandle(1)->height();
    EXPECT_GT(menuHeight, 0);
    EXPECT_EQ(w->size(), QSize(970, 716 + menuHeight));
    // Gadget positions count from the client area below the menu bar.
    EXPECT_EQ(label->mapTo(w, QPoint(0, 0)), QPoint(10, 15 + menuHeight));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w->pos(), QPoint((screen.width() - 970) / 2, (screen.height() - 716 - menuHeight) / 2));

    QWidget *plain = OpenNumberedWindow(3, 40, 50, 200, 100, "About", 0);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_EQ(plain->pos(), QPoint(40, 50));
    EXPECT_EQ(plain->size(), QSize(200, 100));
    EXPECT_FALSE(plain->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(WindowPlacement, OwnedWindowMovesUpJustEnoughToLeaveTheStripInSight)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect bar(160, 850, 960, 25);
    struct Case {
        const char *what;
        QRect frame;
        QRect work;
        QPoint expected;
    };
    const Case cases[] = {
        {"covers the bar: moved up", {305, 174, 670, 700}, screen, {305, 150}},
        {"clear above the bar", {305, 100, 670, 600}, screen, {305, 100}},
        {"ends just above the bar", {305, 150, 670, 700}, screen, {305, 150}},
        {"below the bar", {305, 900, 670, 100}, screen, {305, 900}},
        {"beside the bar", {0, 700, 150, 300}, screen, {0, 700}},
        {"taller than the room above: stays", {305, 62, 670, 900}, screen, {305, 62}},
        {"a panel takes the room above", {305, 174, 670, 700}, {0, 160, 1280, 864}, {305, 174}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeepStripInSight(c.frame, bar, c.work), c.expected) << c.what;
}

TEST(WindowPlacement, BesideTheAskingWindowWhereTheScreenHasRoom)
{
    const QRect wide(0, 0, 1920, 1080);
    const QRect narrow(0, 0, 1280, 1024);
    const QSize help(650, 670);
    struct Case {
        const char *what;
        QRect asker;
        QRect work;
        QSize frame;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 100, 600, 500}, wide, help, {700, 100}},
        {"room on the left only", {1200, 100, 600, 500}, wide, help, {550, 100}},
        {"no room: at the right edge", {305, 174, 670, 700}, narrow, help, {630, 174}},
        {"no room, more on the left: still the right edge", {400, 100, 800, 500}, narrow, help, {630, 100}},
        {"asker low on the screen: kept inside", {100, 900, 600, 100}, wide, help, {700, 410}},
        {"wider than the screen", {100, 100, 600, 500}, narrow, {1500, 670}, {0, 100}},
        {"a panel on the left", {900, 100, 300, 500}, {200, 0, 1080, 1024}, help, {250, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlaceBeside(c.frame, c.asker, c.work), c.expected) << c.what;
}

TEST_F(WindowsGui, OwnedWindowsLeaveTheOwnersStripInSight)
{
    QWidget *main = OpenNumberedWindow(1, 0, 0, 970, 716, "", WindowCentred | WindowCaptionClose);
    SetWindowKeptInSight(1, 5, 665, 960, 25);
    Pump();
    const QRect strip(main->mapToGlobal(QPoint(5, 665)), QSize(960, 25));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    // Centred it would cover the strip; it moves up, still centred across.
    QWidget *form = OpenOwnedWindow(2, 69, 64, 670, 675, "", WindowCentred | WindowCaptionClose, main);
    Pump();
    EXPECT_FALSE(form->frameGeometry().intersects(strip)) << form->frameGeometry().y();
    EXPECT_EQ(form->frameGeometry().bottom(), strip.top() - 1);
    EXPECT_EQ(form->x(), (screen.width() - 670) / 2);

    // Clear of the strip already, or too tall to clear it: centred.
    QWidget *small = OpenOwnedWindow(3, 0, 0, 200, 100, "", WindowCentred | WindowCaptionClose, main);
    QWidget *tall = OpenOwnedWindow(4, 0, 0, 600, 980, "", WindowCentred | WindowCaptionClose, main);
    Pump();
    EXPECT_EQ(small->pos(), QPoint((screen.width() - 200) / 2, (screen.height() - 100) / 2));
    EXPECT_EQ(tall->pos(), QPoint((screen.width() - 600) / 2, (screen.height() - 980) / 2));

    // A window the form owns keeps the main window's strip in sight too.
    QWidget *help =
        OpenOwnedWindow(10, 0, 0, 650, 650, "", WindowCentred | WindowBesideOwner | WindowCaptionClose, form);
    Pump();
    EXPECT_FALSE(help->frameGeometry().intersects(strip));
    // No room beside the form: the form's left part, where its buttons
    // are, stays uncovered.
    EXPECT_EQ(help->frameGeometry().right(), screen.right());
}

TEST_F(WindowsGui, ReopeningANumberReplacesTheWindowAndClosingFreesItsGadgets)
{
    QPointer<QWidget> first = OpenNumberedWindow(2, 0, 0, 300, 200, "First", 0);
    CreateContainer(50, 5, 5, 100, 100, ContainerThinBorder);
    CreateEditField(51, 5, 5, 80, 20, "a");
    CloseContainer();
    ASSERT_TRUE(GadgetExists(51));
    EXPECT_EQ(GetGadgetKind(50), GadgetKindContainer);

    QWidget *second = OpenNumberedWindow(2, 0, 0, 300, 200, "Second", 0);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(GetWindowHandle(2), second);
    EXPECT_EQ(GetWindowTitle(2), "Second");
    EXPECT_FALSE(GadgetExists(50));
    EXPECT_FALSE(GadgetExists(51));

    // The freed number can be used in another window.
    OpenNumberedWindow(4, 0, 0, 300, 200, "Other", 0);
    ASSERT_NE(CreateEditField(51, 5, 5, 80, 20, "b"), nullptr);
    CloseNumberedWindow(2);
    EXPECT_FALSE(WindowExists(2));
    EXPECT_EQ(GetWindowHandle(2), nullptr);
    EXPECT_EQ(GetGadgetText(51), "b");
    CloseNumberedWindow(4);
    EXPECT_FALSE(GadgetExists(51));
    // With no window being built there is nowhere to put a gadget.
    EXPECT_EQ(CreateLabel(52, 0, 0, 10, 10, "x"), nullptr);
}

TEST_F(WindowsGui, ContainersNestAndCloseBackToTheWindow)
{
    QWidget *w = OpenNumberedWindow(1, 0, 0, 970, 716, "", 0);
    QWidget *outer = CreateContainer(41, 315, 55, 650, 105, ContainerThinBorder);
    QWidget *inner = CreateContainer(42, 10, 10, 100, 50, 0);
    QWidget *deep = CreateLabel(43, 5, 5, 20, 10, "x");
    CloseContainer();
    QWidget *inOuter = CreateLabel(44, 10, 75, 150, 20, "Number of serves:");
    CloseContainer();
    QWidget *inWindow = CreateLabel(45, 1, 2, 20, 10, "y");
    EXPECT_EQ(deep->parentWidget(), inner);
    EXPECT_EQ(inOuter->parentWidget(), outer);
    EXPECT_EQ(inOuter->mapTo(w, QPoint(0, 0)), QPoint(325, 130));
    EXPECT_EQ(inWindow->mapTo(w, QPoint(0, 0)), QPoint(1, 2));
}

TEST_F(WindowsGui, CloseBoxReportsAndTheWindowStaysOpen)
{
    QWidget *w = OpenNumberedWindow(2, 0, 0, 300, 200, "Form", WindowCaptionClose);
    Pump();
    w->windowHandle()->close();
    Pump();
    EXPECT_TRUE(WindowExists(2));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Drain(), (std::vector<Ev>{{CloseWindowEvent, 2, 0, 0, 0}}));
}

// A window opened with no caption style (the import's progress) asks for a
// caption without buttons, and a window manager that minimises it all the
// same (openbox draws its buttons whatever the hints say) gets it back at
// once: it shows work under way. A window with a close box minimises.
TEST_F(WindowsGui, ACaptionWithoutButtonsCannotHideItsWindow)
{
    QWidget *main = OpenNumberedWindow(1, 0, 0, 300, 200, "Main", WindowCaptionClose | WindowMinimizeBox);
    QWidget *progress = OpenOwnedWindow(5, 0, 0, 300, 60, "Reading file: x.mmf", WindowCentred, main);
    QWidget *form = OpenOwnedWindow(2, 0, 0, 300, 200, "Form", WindowCaptionClose, main);
    Pump();
    // No frame of the window manager's, whose buttons some draw whatever the
    // hints say; the title stands in a caption of the window's own, above
    // an unchanged client area.
    const Qt::WindowFlags f = progress->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::FramelessWindowHint));
    for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(f.testFlag(button)) << button;
    auto *caption = progress->findChild<QLabel *>("ownCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Reading file: x.mmf");
    SetWindowTitle(5, "Reading file: y.mmf");
    EXPECT_EQ(caption->text(), "Reading file: y.mmf");
    EXPECT_EQ(progress->height(), 60 + caption->height());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form->findChild<QLabel *>("ownCaption"), nullptr);

    progress->showMinimized();
    form->showMinimized();
    for (int i = 0; i < 100 && progress->isMinimized(); ++i)
        Pump();
    EXPECT_FALSE(progress->isMinimized());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(form->isMinimized());

    // Its close box, where a window manager draws one, only reports.
    progress->windowHandle()->close();
    Pump();
    EXPECT_TRUE(progress->isVisible());
}

TEST_F(WindowsGui, DisabledWindowDropsKeysShortcutsAndCloseRequests)
{
    QWidget *w = OpenNumberedWindow(1, 0, 0, 300, 200, "Main", WindowCaptionClose);
    auto *edit = static_cast<QLineEdit *>(CreateEditField(71, 5, 5, 200, 25, "abc"));
    AddWindowShortcut(1, 13, 342);
    Pump();

    auto *box = static_cast<QCheckBox *>(CreateCheckBox(72, 5, 40, 100, 25, "box"));
    const QColor textColour = edit->palette().color(edit->foregroundRole());
    Pump();

    SetWindowDisabled(1, 1);
    EXPECT_EQ(IsWindowDisabled(1), 1);
    PressKey(edit, Qt::Key_Return);
    PressKey(edit, Qt::Key_X, {}, "x");
    ClickMouse(box);
    w->windowHandle()->close();
    Pump();
    EXPECT_EQ(Drain(), std::vector<Ev>{});
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_FALSE(box->isChecked());
    // It keeps its look: no greyed palette, nothing drawn as disabled.
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->palette().color(edit->foregroundRole()), textColour);

    // An owned window is no Qt child: it keeps working while its owner is disabled.
    QWidget *form = OpenOwnedWindow(2, 0, 0, 200, 100, "Form", WindowCentredOnParent, w);
    auto *field = static_cast<QLineEdit *>(CreateEditField(95, 5, 5, 100, 25, ""));
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->parentWidget(), nullptr);
    ASSERT_NE(form->windowHandle(), nullptr);
    EXPECT_EQ(form->windowHandle()->transientParent(), w->windowHandle());
    // Only dialog-type windows get WM_TRANSIENT_FOR from Qt's X11 backend.
    EXPECT_EQ(form->windowType(), Qt::Dialog);
    PressKey(field, Qt::Key_Y, {}, "y");
    EXPECT_EQ(field->text(), "y");
    ClearEvents();

    SetWindowDisabled(1, 0);
    PressKey(edit, Qt::Key_Return);
    w->windowHandle()->close();
    Pump();
    EXPECT_EQ(Drain(), (std::vector<Ev>{Menu(1, 342), {CloseWindowEvent, 1, 0, 0, 0}}));
}

TEST_F(WindowsGui, ShortcutBeatsTheFocusedLineEdit)
{
    OpenNumberedWindow(1, 0, 0, 300, 200, "Main", 0);
    auto *edit = static_cast<QLineEdit *>(CreateEditField(71, 5, 5, 200, 25, "chicken soup"));
    FocusGadget(71);
    edit->setCursorPosition(3);
    AddWindowShortcut(1, ShortcutControl | 'A', 323);
    AddWindowShortcut(1, 13, 342);

    PressKey(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(edit->hasSelectedText());
    PressKey(edit, Qt::Key_Return);
    EXPECT_EQ(Drain(), (std::vector<Ev>{Menu(1, 323), Menu(1, 342)}));

    // Adding the key again replaces its number.
    AddWindowShortcut(1, ShortcutControl | 'A', 999);
    PressKey(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Drain(), std::vector<Ev>{Menu(1, 999)});

    // Without the shortcut the field has the key again.
    RemoveWindowShortcut(1, ShortcutControl | 'A');
    PressKey(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Drain(), std::vector<Ev>{});
    EXPECT_EQ(edit->selectedText(), "chicken soup");
}

// A key with Alt held never types into a field (on X11 Alt+I carries the
// text «i», which a line edit would insert); the window's own Alt keys still
// arrive, and plain keys, Shift and AltGr still type, Ctrl keeps its editing
// keys.
TEST_F(WindowsGui, AKeyWithAltNeverTypesIntoAField)
{
    OpenNumberedWindow(2, 0, 0, 400, 300, "Form", 0);
    auto *field = static_cast<QLineEdit *>(CreateEditField(105, 5, 5, 200, 25, "v1.40b"));
    auto *editor = static_cast<QTextEdit *>(CreateRichEditor(120, 5, 40, 300, 100));
    SetGadgetText(120, "Boil.");
    AddWindowShortcut(2, ShortcutAlt | 'S', 501);
    Pump();
    ClearEvents();

    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
    } silent[] = {
        {Qt::Key_I, Qt::AltModifier, "i"},
        {Qt::Key_A, Qt::AltModifier, "a"},
        {Qt::Key_X, Qt::AltModifier, "x"},
        {Qt::Key_I, Qt::AltModifier | Qt::ShiftModifier, "I"},
        {Qt::Key_Comma, Qt::AltModifier, ","}, // no shortcut code at all
        {Qt::Key_7, Qt::AltModifier | Qt::ControlModifier, "7"},
    };
    for (QWidget *w : {static_cast<QWidget *>(field), static_cast<QWidget *>(editor)}) {
        w->setFocus();
        for (const auto &k : silent)
            PressKey(w, k.key, k.modifiers, k.text);
    }
    EXPECT_EQ(field->text(), "v1.40b");
    EXPECT_EQ(editor->toPlainText(), "Boil.");
    EXPECT_EQ(Drain(), std::vector<Ev>{});

    // The window's own shortcut still works from the field.
    PressKey(field, Qt::Key_S, Qt::AltModifier, "s");
    EXPECT_EQ(Drain(), std::vector<Ev>{Menu(2, 501)});
    EXPECT_EQ(field->text(), "v1.40b");

    // Typing still types; AltGr is no Alt; Ctrl+A still selects all.
    field->setFocus();
    field->end(false);
    PressKey(field, Qt::Key_C, {}, "c");
    PressKey(field, Qt::Key_D, Qt::ShiftModifier, "D");
    PressKey(field, Qt::Key_At, Qt::GroupSwitchModifier, "@");
    EXPECT_EQ(field->text(), "v1.40bcD@");
    PressKey(field, Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_EQ(field->selectedText(), "v1.40bcD@");
}

TEST_F(WindowsGui, ShortcutsBelongToTheirWindow)
{
    OpenNumberedWindow(1, 0, 0, 300, 200, "Main", 0);
    auto *mainField = CreateEditField(71, 5, 5, 200, 25, "");
    OpenNumberedWindow(4, 0, 0, 300, 200, "Find", 0);
    auto *findField = CreateEditField(137, 5, 5, 200, 25, "");
    AddWindowShortcut(1, 27, 1);
    AddWindowShortcut(4, 27, 345);
    AddWindowShortcut(4, 13, 346);

    PressKey(findField, Qt::Key_Escape);
    PressKey(mainField, Qt::Key_Escape);
    PressKey(findField, Qt::Key_Enter); // the keypad's Enter is Return too
    PressKey(mainField, Qt::Key_Return);
    EXPECT_EQ(Drain(), (std::vector<Ev>{Menu(4, 345), Menu(1, 1), Menu(4, 346)}));

    // Closing the window drops its shortcuts.
    CloseNumberedWindow(4);
    OpenNumberedWindow(4, 0, 0, 300, 200, "Find", 0);
    auto *again = CreateEditField(137, 5, 5, 200, 25, "");
    PressKey(again, Qt::Key_Escape);
    EXPECT_EQ(Drain(), std::vector<Ev>{});
}

TEST_F(WindowsGui, OpenCellEditorKeepsReturnAndEscape)
{
    OpenNumberedWindow(2, 0, 0, 400, 300, "Form", 0);
    auto *list = static_cast<QTreeView *>(CreateColumnList(117, 5, 5, 390, 200, "Hidden", 0, 0));
    AddListColumn(117, 1, "Unit", 60);
    AddGadgetItem(117, -1, "\n1 cup");
    AddWindowShortcut(2, 13, 500);
    AddWindowShortcut(2, 27, 343);
    AddWindowShortcut(2, ShortcutControl | 'S', 501);
    Pump();
    ClearEvents();

    const QModelIndex item = list->model()->index(0, 1);
    list->openPersistentEditor(item);
    auto *editor = qobject_cast<QLineEdit *>(list->indexWidget(item));
    if (!editor) // a delegate editor is not an item widget; find it in the viewport
        editor = list->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    PressKey(editor, Qt::Key_Return);
    PressKey(editor, Qt::Key_Escape);
    PressKey(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Drain(), std::vector<Ev>{Menu(2, 501)});
    PressKey(list, Qt::Key_Return);
    EXPECT_EQ(Drain(), std::vector<Ev>{Menu(2, 500)});

    // An edit started as a double click would start it: Return writes the cell.
    list->closePersistentEditor(item);
    list->setEditTriggers(QAbstractItemView::DoubleClicked);
    list->edit(item);
    auto *cellEditor = qobject_cast<QLineEdit *>(list->indexWidget(list->model()->index(0, 1)));
    ASSERT_NE(cellEditor, nullptr);
    cellEditor->setText("2 cups");
    PressKey(cellEditor, Qt::Key_Return);
    Pump();
    EXPECT_EQ(GetGadgetItemText(117, 0, 1), "2 cups");
    EXPECT_EQ(Drain(), std::vector<Ev>{});
}

TEST_F(WindowsGui, ShortcutKeyCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::ControlModifier, 0x20041},
        {Qt::Key_X, Qt::AltModifier, 0x40058},
        {Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier, 0x50042},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F7, {}, 118},
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_5, {}, 53},
        {Qt::Key_Delete, {}, 46},
        {Qt::Key_Shift, Qt::ShiftModifier, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShortcutKeyCode(c.key, c.modifiers), c.code) << "key " << c.key;
}

TEST_F(WindowsGui, TitleColourTopmostAndActivation)
{
    QWidget *w = OpenNumberedWindow(7, 0, 0, 200, 100, "Print", WindowCaptionClose);
    SetWindowTitle(7, "Recipe [*] 10:15");
    EXPECT_EQ(GetWindowTitle(7), "Recipe [*] 10:15");
    EXPECT_EQ(w->windowTitle(), "Recipe [*][*] 10:15");

    SetWindowColour(7, 0xA2A2A2);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0xA2, 0xA2, 0xA2));
    EXPECT_EQ(ColourToQColor(MakeColour(0x11, 0x22, 0x33)), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(MakeColour(0x11, 0x22, 0x33), 0x332211);

    SetWindowTopmost(7, 1);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
    SetWindowTopmost(7, 0);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);

    SetWindowHidden(7, 1);
    EXPECT_FALSE(w->isVisible());
    SetWindowHidden(7, 0);
    ActivateWindow(7);
    Pump();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), w);
}

TEST_F(WindowsGui, MoveHandlerPlacesUserMovedWindows)
{
    std::vector<int> asked;
    SetWindowMoveHandler([&asked](int window, QRect proposed) {
        asked.push_back(window);
        if (proposed.left() < 50)
            proposed.moveLeft(0);
        return proposed;
    });
    QWidget *w = OpenNumberedWindow(6, 300, 300, 200, 100, "Setup", 0);
    Pump();
    asked.clear(); // opening is no user move
    w->move(30, 200);
    Pump();
    EXPECT_EQ(w->pos(), QPoint(0, 200));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), 6);
    EXPECT_EQ(GetDesktopWorkArea(), QGuiApplication::primaryScreen()->availableGeometry());
}

TEST_F(WindowsGui, WindowTimerRunsUntilStoppedOrClosed)
{
    OpenNumberedWindow(1, 0, 0, 100, 100, "", 0);
    int ticks = 0;
    StartWindowTimer(1, 624, 1, [&ticks] {
        if (++ticks == 2)
            PostEvent(MenuEvent, 1, 0, 624);
    });
    EXPECT_EQ(WaitForEvent(), MenuEvent);
    EXPECT_EQ(ticks, 2);
    StopWindowTimer(1, 624);
    Pump();
    EXPECT_EQ(ticks, 2);

    StartWindowTimer(1, 624, 1, [&ticks] { ++ticks; });
    CloseNumberedWindow(1);
    Pump();
    EXPECT_EQ(ticks, 2);
}

TEST_F(WindowsGui, CallsFromAnotherThreadAreRefused)
{
    OpenNumberedWindow(1, 0, 0, 100, 100, "", 0);
    CreateEditField(71, 0, 0, 50, 20, "kept");
    QString seen = "unset";
    std::thread worker([&seen] {
        SetGadgetText(71, "changed");
        seen = GetGadgetText(71);
    });
    worker.join();
    EXPECT_EQ(GetGadgetText(71), "kept");
    EXPECT_EQ(seen, "");
}

TEST_F(WindowsGui, WrongThreadIsFatalWhenTestsAskForIt)
{
    EXPECT_DEATH(
        {
            SetGuiThreadAssertForTests(true);
            std::thread worker([] { SetWindowTitle(1, "x"); });
            worker.join();
        },
        "outside the interface thread");
}

// ---- menus --------------------------------------------------------------------

QAction *FindAction(QWidget *menu, const QString &text)
{
    for (QAction *a : menu->findChildren<QAction *>())
        if (a->text() == text)
            return a;
    return nullptr;
}

TEST_F(WindowsGui, MenuItemsReportTheirNumberAndKeepCaptionsLiteral)
{
    QWidget *w = OpenNumberedWindow(1, 0, 0, 970, 716, "", 0);
    CreateImageMenuBar(1, w);
    AddMenuTitle("Files");
    AddMenuItem(2, "Backup recipes\tAlt + B");
    AddMenuSeparator();
    AddMenuItem(9, "Salt & pepper\tCtrl + A");
    AddMenuTitle("Setup");
    AddMenuItem(24, "Fade forms in and out.\tF2");

    auto *bar = qobject_cast<QMenuBar *>(GetMenuHandle(1));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "Files");
    QMenu *files = bar->actions()[0]->menu();
    ASSERT_EQ(files->actions().size(), 3);
    EXPECT_TRUE(files->actions()[1]->isSeparator());
    QAction *salt = files->actions()[2];
    EXPECT_EQ(salt->text(), "Salt && pepper\tCtrl + A");
    // The key text is only shown: the key itself is a window shortcut.
    EXPECT_TRUE(salt->shortcut().isEmpty());

    files->actions()[0]->trigger();
    salt->trigger();
    EXPECT_EQ(Drain(), (std::vector<Ev>{Menu(1, 2), Menu(1, 9)}));
}

TEST_F(WindowsGui, CheckMarksChangeOnlyThroughSetMenuItemChecked)
{
    QWidget *w = OpenNumberedWindow(1, 0, 0, 400, 300, "", 0);
    CreateImageMenuBar(1, w);
    AddMenuTitle("Setup");
    AddMenuItem(24, "Fade forms in and out.\tF2");
    QAction *fade = FindAction(GetMenuHandle(1), "Fade forms in and out.\tF2");
    ASSERT_NE(fade, nullptr);

    SetMenuItemChecked(1, 24, 1);
    EXPECT_TRUE(fade->isChecked());
    fade->trigger();
    EXPECT_TRUE(fade->isChecked());
    EXPECT_EQ(GetMenuItemChecked(1, 24), 1);
    SetMenuItemChecked(1, 24, 0);
    fade->trigger();
    EXPECT_FALSE(fade->isChecked());
    EXPECT_EQ(Drain(), (std::vector<Ev>{Menu(1, 24), Menu(1, 24)}));
}

TEST_F(WindowsGui, PopupMenuCascadesAndReportsForTheWindowItWasShownOver)
{
    QWidget *w = OpenNumberedWindow(1, 0, 0, 400, 300, "", 0);
    ASSERT_EQ(CreateImagePopupMenu(357, 1), 1);
    AddMenuTitle("Files");
    AddMenuItem(358, "Backup the recipes.\tAlt  + B");
    AddMenuTitle("Setup");
    AddMenuItem(377, "Fade forms in and out.\tF2");
    auto *popup = qobject_cast<QMenu *>(GetMenuHandle(357));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 2);
    QMenu *setup = popup->actions()[1]->menu();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->actions()[0]->text(), "Fade forms in and out.\tF2");

    ShowPopupMenu(357, w); // returns at once
    Pump();
    EXPECT_TRUE(popup->isVisible());
    popup->hide(); // dismissed: nothing reported
    EXPECT_EQ(Drain(), std::vector<Ev>{});
    setup->actions()[0]->trigger();
    EXPECT_EQ(Drain(), std::vector<Ev>{Menu(1, 377)});
}

// ---- dialogs ------------------------------------------------------------------

TEST_F(WindowsGui, DialogsGoThroughTheProvider)
{
    ScriptedDialogs dialogs;
    dialogs.buttons = {MessageResultNo};
    dialogs.files = {FileDialogAnswer{{"/tmp/a.mmf", "/tmp/b.mmf"}, 1}};
    EXPECT_EQ(ShowMessageBox("Delete", "Delete the recipe?", MessageBoxYesNo), MessageResultNo);
    EXPECT_EQ(ChooseFilesToOpen("Import", "", "Text|*.txt|Meal-Master|*.mmf", 1, 0), "/tmp/a.mmf");
    EXPECT_EQ(NextChosenFile(), "/tmp/b.mmf");
    EXPECT_EQ(NextChosenFile(), "");
    EXPECT_EQ(GetChosenFilterIndex(), 1);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].text, "Delete the recipe?");
    EXPECT_EQ(dialogs.shown[1].kind, "open");
}

TEST_F(WindowsGui, FileDialogFiltersMatchEitherCase)
{
    const QStringList filters = FileDialogNameFilters("Meal-Master|*.mmf;*.mm|All files|*.*");
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], "Meal-Master (*.[mM][mM][fF] *.[mM][mM])");
    EXPECT_EQ(filters[1], "All files (*)");
    const QRegularExpression mask(QRegularExpression::wildcardToRegularExpression("*.[mM][mM][fF]"));
    for (const char *name : {"RECIPES.MMF", "recipes.mmf", "Recipes.MmF"})
        EXPECT_TRUE(mask.match(name).hasMatch()) << name;
    EXPECT_FALSE(mask.match("recipes.mxp").hasMatch());

    struct Case {
        const char *in, *folder, *name;
    };
    for (const Case &c : {Case{"C:\\Recipes\\soup.mmf", "C:\\Recipes\\", "soup.mmf"},
                          Case{"/home/a/Backup/", "/home/a/Backup/", ""}, Case{"soup.xml", "", "soup.xml"}}) {
        QString folder, name;
        SplitDefaultFile(c.in, &folder, &name);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(WindowsGui, QtMessageBoxGivesTheButtonChosen)
{
    QtDialogs dialogs;
    QString seenText;
    QTimer::singleShot(0, [&seenText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenText = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.MessageBox("Question", "Keep <b>this</b>?", MessageBoxYesNoCancel), MessageResultNo);
    EXPECT_EQ(seenText, "Keep <b>this</b>?");

    // A long title with a short text: the box is wide enough to show it.
    const QString title = "Changed instructions for: 628 of the recipes kept";
    int boxWidth = 0;
    QTimer::singleShot(0, [&boxWidth] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxWidth = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.MessageBox(title, "saved.", MessageBoxOk);
    // The window manager draws the title, in bold, beside its buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    EXPECT_GE(boxWidth, QFontMetrics(titleFont).horizontalAdvance(title) + 100);
}

TEST_F(WindowsGui, QtFileDialogGivesFileAndFilterIndex)
{
    TestSupport::ScratchFolder folder;
    ASSERT_TRUE(TestSupport::WriteBytes(folder.File("RECIPES.MMF"), "x"));
    QtDialogs dialogs;
    QStringList offered;
    QTimer::singleShot(0, [&offered, &folder] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->nameFilters();
        EXPECT_EQ(dialog->selectedNameFilter(), "Meal-Master"); // the masks are not shown
        dialog->selectFile(folder.File("RECIPES.MMF"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const FileDialogAnswer answer =
        dialogs.OpenFiles({"Import", folder.Path(), "Text|*.txt|Meal-Master|*.mmf", 1, false});
    ASSERT_EQ(answer.files.size(), 1);
    EXPECT_EQ(answer.files[0], folder.File("RECIPES.MMF"));
    EXPECT_EQ(answer.filterIndex, 1);
    EXPECT_EQ(offered.size(), 2);
}

} // namespace
