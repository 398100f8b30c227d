// Gadgets: contents, states, the events they raise, colours, fonts, tooltips.
#include "Toolkit/Events.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <tuple>
#include <vector>

namespace {

struct Ev {
    int code, window, gadget, type;
    bool operator==(const Ev &) const = default;
};

QModelIndex Cell(QAbstractItemView *list, int row, int column = 0)
{
    return list->model()->index(row, column);
}

QBrush CellBrush(QAbstractItemView *list, int row, int column, int role)
{
    return qvariant_cast<QBrush>(Cell(list, row, column).data(role));
}

void PrintTo(const Ev &e, std::ostream *os)
{
    *os << "{" << e.code << ", w" << e.window << ", g" << e.gadget << ", t" << e.type << "}";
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
        events.push_back({code, GetEventWindow(), GetEventGadget(), type});
    }
    return events;
}

Ev Gadget(int gadget, int type, int window = 1)
{
    return {GadgetEvent, window, gadget, type};
}

const std::vector<Ev> None;

void Pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void PressKey(QWidget *w, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

void Mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Click(QWidget *w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(w, QEvent::MouseButtonPress, at, button);
    Mouse(w, QEvent::MouseButtonRelease, at, button);
}

ObjectNumber MakePicture(ObjectNumber number, QColor colour, int size = 16)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return LoadImageFromMemory(number, bytes.constData(), bytes.size());
}

class GadgetsGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearEvents();
        window = OpenNumberedWindow(1, 0, 0, 600, 500, "Main", 0);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        CloseAllWindows();
        SetCellFontProvider(nullptr);
        SetGadgetFont(-1, 0);
        Pump();
        ClearEvents();
    }

    // A list like the recipe list: one visible column and three hidden ones.
    QTreeView *RecipeList(int flags = ColumnListNoHeaders | ColumnListAlwaysShowSelection | ColumnListFullRowSelect)
    {
        auto *list = static_cast<QTreeView *>(CreateColumnList(34, 5, 5, 295, 300, "Recipe names", 290, flags));
        AddListColumn(34, 1, "Favourite", 0);
        AddListColumn(34, 2, "Deleted", 0);
        AddListColumn(34, 3, "Record", 0);
        for (const char *row : {"Apple pie\n0\n0\n1", "Bean soup\n1\n0\n2", "Carrot cake\n0\n1\n3"})
            AddGadgetItem(34, -1, row);
        Pump();
        ClearEvents();
        return list;
    }

    QWidget *window = nullptr;
};

// ---- column lists ---------------------------------------------------------------

TEST_F(GadgetsGui, ColumnListRowsCellsAndHiddenColumns)
{
    QTreeView *list = RecipeList();
    EXPECT_EQ(GetGadgetKind(34), GadgetKindColumnList);
    EXPECT_EQ(CountGadgetItems(34), 3);
    EXPECT_EQ(GetGadgetItemText(34, 1, 0), "Bean soup");
    EXPECT_EQ(GetGadgetItemText(34, 2, 3), "3");
    EXPECT_EQ(GetGadgetItemText(34, 7, 0), "");
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_FALSE(list->isColumnHidden(0));
    for (int c = 1; c <= 3; ++c)
        EXPECT_TRUE(list->isColumnHidden(c)) << c;
    EXPECT_FALSE(list->header()->sectionsMovable());

    AddGadgetItem(34, 0, "Aioli\n0\n0\n4");
    EXPECT_EQ(GetGadgetItemText(34, 0, 3), "4");
    SetGadgetItemText(34, 0, "<b>Aioli</b>", 0);
    EXPECT_EQ(Cell(list, 0).data().toString(), "<b>Aioli</b>");

    SetGadgetItemValue(34, 2, 0x123456789AB);
    EXPECT_EQ(GetGadgetItemValue(34, 2), 0x123456789AB);
    EXPECT_EQ(GetGadgetItemValue(34, 1), 0);
    RemoveGadgetItem(34, 0);
    EXPECT_EQ(CountGadgetItems(34), 3);
    EXPECT_EQ(GetGadgetItemValue(34, 1), 0x123456789AB);
    EXPECT_EQ(Drain(), None); // texts, values and removal are no selection change
}

TEST_F(GadgetsGui, RowsAddedTogetherKeepTheirOrderCellsAndColours)
{
    // Appended rows reach the view together; until then every operation on
    // them still works, and an insertion lands among them in order.
    QTreeView *list = RecipeList();
    for (int i = 0; i < 1000; ++i)
        AddGadgetItem(34, -1, QString("Recipe %1\n0\n0\n%1").arg(i));
    EXPECT_EQ(CountGadgetItems(34), 1003);
    EXPECT_EQ(GetGadgetItemText(34, 1002, 3), "999");
    SetGadgetItemColour(34, 1002, ColourKindBackground, 0xC1C1C1);
    SetGadgetItemValue(34, 1002, 7);
    SetGadgetItemText(34, 1002, "Last", 5); // past the cells: the ones between are empty
    AddGadgetItem(34, 1, "Aioli\n0\n0\n9");
    EXPECT_EQ(GetGadgetItemText(34, 1, 0), "Aioli");
    EXPECT_EQ(GetGadgetItemText(34, 2, 0), "Bean soup");
    AddGadgetItem(34, -1, "Zucchini");
    Pump();
    ASSERT_EQ(list->model()->rowCount(), 1005);
    EXPECT_EQ(Cell(list, 1003, 0).data().toString(), "Recipe 999");
    EXPECT_EQ(CellBrush(list, 1003, 2, Qt::BackgroundRole).color(), QColor(0xC1, 0xC1, 0xC1));
    EXPECT_EQ(GetGadgetItemValue(34, 1003), 7);
    EXPECT_EQ(GetGadgetItemText(34, 1003, 4), "");
    EXPECT_EQ(GetGadgetItemText(34, 1003, 5), "Last");
    EXPECT_EQ(Cell(list, 1004, 0).data().toString(), "Zucchini");
    EXPECT_EQ(GetGadgetItemText(34, 1004, 1), "");

    // A cell text with a line feed is one cell, not two.
    SetGadgetItemText(34, 0, "Two\nlines", 1);
    EXPECT_EQ(GetGadgetItemText(34, 0, 1), "Two\nlines");
    EXPECT_EQ(GetGadgetItemText(34, 0, 2), "0");
    EXPECT_EQ(Drain(), None);
}

TEST_F(GadgetsGui, ColumnListSelectionByProgramIsReportedButClearingIsNot)
{
    RecipeList();
    EXPECT_EQ(GetGadgetState(34), -1);

    SetGadgetState(34, 1);
    EXPECT_EQ(GetGadgetState(34), 1);
    EXPECT_EQ(GetGadgetItemState(34, 1), ItemStateSelected);
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(34, EventTypeChange)});

    SetGadgetState(34, 2); // one row at a time
    EXPECT_EQ(GetGadgetItemState(34, 1), 0);
    EXPECT_EQ(GetGadgetState(34), 2);
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(34, EventTypeChange)});
    SetGadgetState(34, -1);
    EXPECT_EQ(GetGadgetState(34), -1);
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(34, EventTypeChange)});

    // Changes in a row are one report: the handler looks at the list as it is.
    SetGadgetState(34, 0);
    SetGadgetState(34, 1);
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(34, EventTypeChange)});
    SetGadgetState(34, -1);
    ClearEvents();

    // Clearing with nothing selected has nothing to report either.
    SetGadgetState(34, -1);
    EXPECT_EQ(Drain(), None);

    SetGadgetState(34, 0);
    SetGadgetItemState(34, 0, ItemStateSelected); // already so: no second report
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(34, EventTypeChange)});
    // Selecting the row that is selected changes nothing and says nothing,
    // so the message of the command that did it stays on the screen.
    SetGadgetState(34, 0);
    EXPECT_EQ(Drain(), None);
    ClearGadgetItems(34);
    EXPECT_EQ(CountGadgetItems(34), 0);
    EXPECT_EQ(GetGadgetState(34), -1);
    EXPECT_EQ(Drain(), None);
}

TEST_F(GadgetsGui, ColumnListItemStatesCombineSelectionAndCheckMarks)
{
    CreateColumnList(255, 5, 5, 400, 300, "File", 380, ColumnListCheckBoxes | ColumnListFullRowSelect);
    for (int i = 0; i < 4; ++i)
        AddGadgetItem(255, -1, QString("file%1.mmf").arg(i));
    EXPECT_EQ(Drain(), None); // new rows come unchecked without a report

    struct Case {
        int set, get;
    };
    for (const Case &c : {Case{3, 3}, Case{2, 2}, Case{4, 4}, Case{5, 5}, Case{6, 4}, Case{1, 1}, Case{0, 0}}) {
        SetGadgetItemState(255, 1, c.set);
        EXPECT_EQ(GetGadgetItemState(255, 1), c.get) << "set " << c.set;
    }
    ClearEvents();

    SetGadgetItemState(255, -1, ItemStateChecked);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(GetGadgetItemState(255, r), ItemStateChecked) << r;
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(255, EventTypeChange)}); // one look is enough

    SetGadgetState(255, 2);
    EXPECT_EQ(GetGadgetItemState(255, 2), 3); // checked and selected
    ClearEvents();

    // The user ticking a row is a change as well.
    auto *list = static_cast<QTreeView *>(GetGadgetHandle(255));
    list->model()->setData(list->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(GetGadgetItemState(255, 0), 0);
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(255, EventTypeChange)});

    // Lists without check boxes ignore the check bits.
    RecipeList();
    SetGadgetItemState(34, 0, 3);
    EXPECT_EQ(GetGadgetItemState(34, 0), 1);
}

TEST_F(GadgetsGui, ColumnListMultiSelectKeepsSeveralRows)
{
    CreateColumnList(273, 5, 5, 400, 300, "Title", 380, ColumnListMultiSelect | ColumnListCheckBoxes);
    for (int i = 0; i < 3; ++i)
        AddGadgetItem(273, -1, QString::number(i));
    SetGadgetItemState(273, 2, ItemStateSelected);
    SetGadgetItemState(273, 0, ItemStateSelected);
    EXPECT_EQ(GetGadgetState(273), 0);
    EXPECT_EQ(GetGadgetItemState(273, 2), ItemStateSelected);
    SetGadgetItemState(273, 0, 0);
    EXPECT_EQ(GetGadgetState(273), 2);
    SetGadgetItemState(273, -1, ItemStateSelected);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(GetGadgetItemState(273, r), ItemStateSelected);
}

TEST_F(GadgetsGui, ColumnListReportsMouseActions)
{
    QTreeView *list = RecipeList();
    QWidget *viewport = list->viewport();
    const QPoint row1 = list->visualRect(Cell(list, 1)).center();
    const QPoint below = QPoint(10, list->visualRect(Cell(list, 2)).bottom() + 40);

    Click(viewport, below); // no row selected: no click
    EXPECT_EQ(Drain(), None);

    Click(viewport, row1);
    EXPECT_EQ(Drain(), (std::vector<Ev>{Gadget(34, EventTypeChange), Gadget(34, EventTypeLeftClick)}));
    EXPECT_EQ(GetGadgetState(34), 1);

    Mouse(viewport, QEvent::MouseButtonPress, row1, Qt::LeftButton);
    Mouse(viewport, QEvent::MouseButtonRelease, row1, Qt::LeftButton);
    Mouse(viewport, QEvent::MouseButtonDblClick, row1, Qt::LeftButton);
    Mouse(viewport, QEvent::MouseButtonRelease, row1, Qt::LeftButton);
    EXPECT_EQ(Drain(), (std::vector<Ev>{Gadget(34, EventTypeLeftClick), Gadget(34, EventTypeLeftDoubleClick)}));

    const QPoint row2 = list->visualRect(Cell(list, 2)).center();
    Click(viewport, row2, Qt::RightButton);
    EXPECT_EQ(Drain(), (std::vector<Ev>{Gadget(34, EventTypeChange), Gadget(34, EventTypeRightClick)}));
}

TEST_F(GadgetsGui, ColumnListColoursReachEveryCellAsked)
{
    QTreeView *list = RecipeList();
    SetGadgetItemColour(34, 1, ColourKindBackground, 0xC1C1C1);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(CellBrush(list, 1, c, Qt::BackgroundRole).color(), QColor(0xC1, 0xC1, 0xC1)) << c;
    EXPECT_EQ(CellBrush(list, 0, 0, Qt::BackgroundRole).style(), Qt::NoBrush);

    SetGadgetCellColour(34, 2, ColourKindText, 0x0000FF, 0);
    EXPECT_EQ(CellBrush(list, 2, 0, Qt::ForegroundRole).color(), QColor(0xFF, 0, 0));
    EXPECT_EQ(CellBrush(list, 2, 1, Qt::ForegroundRole).style(), Qt::NoBrush);

    SetGadgetCellColour(34, -1, ColourKindBackground, 0xA9A9A9, 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(CellBrush(list, r, 3, Qt::BackgroundRole).color(), QColor(0xA9, 0xA9, 0xA9)) << r;
    SetGadgetItemColour(34, 1, ColourKindBackground, DefaultColour);
    EXPECT_EQ(CellBrush(list, 1, 0, Qt::BackgroundRole).style(), Qt::NoBrush);

    SetGadgetColour(34, ColourKindBackground, 0xDBDBDB);
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0xDB, 0xDB, 0xDB));
    SetGadgetColour(34, ColourKindBackground, DefaultColour);
    EXPECT_EQ(list->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // The recipe list keeps its selection visible without the focus; a plain list does not.
    EXPECT_NE(list->palette().color(QPalette::Inactive, QPalette::Highlight).alpha(), 0);
    auto *plain = static_cast<QTreeView *>(CreateColumnList(83, 5, 5, 100, 100, "Hidden", 0, 0));
    EXPECT_EQ(plain->palette().color(QPalette::Inactive, QPalette::Highlight).alpha(), 0);
    EXPECT_NE(plain->palette().color(QPalette::Active, QPalette::Highlight).alpha(), 0);
    EXPECT_EQ(Drain(), None);
}

TEST_F(GadgetsGui, CellFontProviderDecidesHowCellsArePainted)
{
    ASSERT_NE(LoadFontStyled(0, "Comic Sans MS", 10, FontStrikeOut), 0);
    ASSERT_NE(LoadFont(1, "Comic Sans MS", 10), 0);
    QTreeView *list = RecipeList();
    SetGadgetItemValue(34, 2, 1);
    const QRect rowRect = list->visualRect(Cell(list, 2));

    SetCellFontProvider([](int gadget, int, int) { return gadget == 34 ? 1 : -1; });
    const QImage plain = list->viewport()->grab(rowRect).toImage();

    std::set<std::tuple<int, int, int>> asked;
    SetCellFontProvider([&asked](int gadget, int row, int column) {
        asked.insert({gadget, row, column});
        return column == 0 && GetGadgetItemValue(gadget, row) != 0 ? 0 : 1;
    });
    const QImage struck = list->viewport()->grab(rowRect).toImage();
    EXPECT_TRUE(asked.count({34, 2, 0}));
    EXPECT_NE(plain, struck);

    // Back to plain once the value is cleared.
    SetGadgetItemValue(34, 2, 0);
    EXPECT_EQ(list->viewport()->grab(rowRect).toImage(), plain);
}

TEST_F(GadgetsGui, RowIconsAndGridLines)
{
    ASSERT_NE(MakePicture(23, Qt::red), 0);
    ASSERT_NE(MakePicture(94, Qt::blue), 0);
    CreateColumnList(34, 5, 5, 295, 300, "Recipe names", 290, ColumnListGridLines);
    AddGadgetImageItem(34, -1, "Apple pie", GetImageHandle(23));
    auto *list = static_cast<QTreeView *>(GetGadgetHandle(34));
    const QIcon icon = qvariant_cast<QIcon>(Cell(list, 0).data(Qt::DecorationRole));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    SetGadgetItemImage(34, 0, GetImageHandle(94));
    EXPECT_EQ(qvariant_cast<QIcon>(Cell(list, 0).data(Qt::DecorationRole)).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    const QRect rowRect = list->visualRect(Cell(list, 0));
    SetGadgetColour(34, ColourKindGridLines, 0x00FF00);
    const QImage image = list->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(rowRect.center().x(), rowRect.bottom()), QColor(0, 0xFF, 0));
}

// ---- edit fields, labels, buttons ------------------------------------------------

TEST_F(GadgetsGui, EditFieldReportsTypingButNotTheProgram)
{
    auto *edit = static_cast<QLineEdit *>(CreateEditField(71, 5, 5, 240, 25, "", EditFieldNoBorder));
    EXPECT_FALSE(edit->hasFrame());
    SetGadgetText(71, "<b>soup</b>");
    EXPECT_EQ(GetGadgetText(71), "<b>soup</b>");
    edit->setCursorPosition(2);
    SetGadgetText(71, "<b>soup</b>"); // the same text: nothing happens, the caret stays
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_EQ(Drain(), None);

    PressKey(edit, Qt::Key_X, {}, "x");
    EXPECT_EQ(GetGadgetText(71), "<bx>soup</b>");
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(71, EventTypeChange)});

    // The user moving the focus is reported; the program's FocusGadget is not.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &focusIn);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(edit, &focusOut);
    EXPECT_EQ(Drain(true), (std::vector<Ev>{Gadget(71, EventTypeFocusGained), Gadget(71, EventTypeFocusLost)}));
    CreateEditField(73, 5, 80, 100, 25, "");
    ActivateWindow(1);
    Pump();
    ClearEvents();
    FocusGadget(71);
    FocusGadget(73);
    EXPECT_EQ(QApplication::focusWidget(), GetGadgetHandle(73));
    EXPECT_EQ(Drain(true), None);

    const QString longText(40000, QChar('a'));
    SetGadgetText(71, longText);
    EXPECT_EQ(GetGadgetText(71), longText);
    ClearEvents();

    auto *digits = static_cast<QLineEdit *>(CreateEditField(72, 5, 40, 100, 25, "", EditFieldNumeric | EditFieldReadOnly));
    EXPECT_TRUE(digits->isReadOnly());
    digits->setReadOnly(false);
    PressKey(digits, Qt::Key_4, {}, "4");
    PressKey(digits, Qt::Key_A, {}, "a");
    EXPECT_EQ(digits->text(), "4");
}

TEST_F(GadgetsGui, EditSelectionIsReadAndSetAsTheProgramExpects)
{
    auto *edit = static_cast<QLineEdit *>(CreateEditField(137, 5, 5, 240, 25, "Chicken soup"));
    struct Case {
        int setStart, setEnd, start, end, caret;
    };
    const Case cases[] = {
        {12, 12, 12, 12, 12}, // caret at the end, nothing selected
        {0, 7, 0, 7, 7},      // selection, caret at its end
        {8, 3, 3, 8, 3},      // given backwards
        {2, -1, 2, 12, 12},   // -1: to the end of the text
        {4, 40, 4, 12, 12},   // clamped
    };
    for (const Case &c : cases) {
        SetEditSelection(137, c.setStart, c.setEnd);
        int start = -9, end = -9;
        GetEditSelection(137, &start, &end);
        EXPECT_EQ(start, c.start) << c.setStart << "," << c.setEnd;
        EXPECT_EQ(end, c.end) << c.setStart << "," << c.setEnd;
        EXPECT_EQ(edit->cursorPosition(), c.caret) << c.setStart << "," << c.setEnd;
    }
    SetEditSelection(137, -1, 0);
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(GadgetsGui, UserTextIsShownPlain)
{
    auto *label = static_cast<QLabel *>(CreateLabel(36, 5, 5, 150, 20, "<i>Recipe</i> & more"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(GetGadgetText(36), "<i>Recipe</i> & more");
    auto *centred = static_cast<QLabel *>(CreateLabelWithFlags(37, 5, 30, 150, 20, "x", LabelCentred));
    EXPECT_TRUE(centred->alignment() & Qt::AlignHCenter);

    auto *box = static_cast<QCheckBox *>(CreateCheckBox(120, 5, 60, 150, 20, "Salt & pepper"));
    EXPECT_EQ(box->text(), "Salt && pepper"); // no mnemonic underline
    EXPECT_EQ(GetGadgetText(120), "Salt & pepper");

    auto *editor = static_cast<QTextEdit *>(CreateRichEditor(51, 5, 90, 300, 100, RichEditorWordWrap | RichEditorReadOnly));
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->lineWrapMode(), QTextEdit::WidgetWidth);
    SetGadgetText(51, "<b>Stir</b>\nServe");
    EXPECT_EQ(editor->toPlainText(), "<b>Stir</b>\nServe");
    EXPECT_EQ(CountGadgetItems(51), 2);
}

TEST_F(GadgetsGui, RichEditorLines)
{
    CreateRichEditor(228, 5, 5, 300, 200, 0);
    EXPECT_EQ(CountGadgetItems(228), 0);
    AddGadgetItem(228, -1, "First");
    AddGadgetItem(228, -1, "Third");
    AddGadgetItem(228, 1, "Second");
    EXPECT_EQ(CountGadgetItems(228), 3);
    EXPECT_EQ(GetGadgetText(228), "First\nSecond\nThird");
    EXPECT_EQ(GetGadgetItemText(228, 2), "Third");
    ClearGadgetItems(228);
    EXPECT_EQ(CountGadgetItems(228), 0);
    EXPECT_EQ(Drain(), None);
}

TEST_F(GadgetsGui, ButtonsAndBoxesReportOnlyTheUser)
{
    ASSERT_NE(MakePicture(27, Qt::green, 32), 0);
    auto *button = static_cast<QPushButton *>(CreateImageButton(59, 5, 5, 45, 45, GetImageHandle(27)));
    EXPECT_EQ(GetGadgetKind(59), GadgetKindImageButton);
    EXPECT_EQ(GetGadgetState(59), GetImageHandle(27));
    EXPECT_EQ(button->iconSize(), QSize(32, 32));
    auto *box = static_cast<QCheckBox *>(CreateCheckBox(148, 5, 60, 150, 20, "Close after find"));

    SetGadgetState(148, 1);
    EXPECT_EQ(GetGadgetState(148), 1);
    EXPECT_EQ(Drain(), None);
    button->click();
    box->click();
    EXPECT_EQ(GetGadgetState(148), 0);
    EXPECT_EQ(Drain(), (std::vector<Ev>{Gadget(59, EventTypeLeftClick), Gadget(148, EventTypeLeftClick)}));

    ASSERT_NE(MakePicture(34, Qt::gray, 20), 0);
    auto *image = static_cast<QLabel *>(CreateImageBox(74, 5, 100, 155, 255, GetImageHandle(34)));
    ASSERT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->pixmap().size(), QSize(20, 20));
    Mouse(image, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(74, EventTypeLeftDoubleClick)});
}

TEST_F(GadgetsGui, ConsecutiveOptionButtonsFormOneGroup)
{
    auto *ascending = static_cast<QRadioButton *>(CreateOptionButton(154, 5, 5, 100, 20, "Ascending"));
    auto *descending = static_cast<QRadioButton *>(CreateOptionButton(155, 5, 30, 100, 20, "Descending"));
    CreateLabel(160, 5, 55, 100, 20, "between");
    auto *orOption = static_cast<QRadioButton *>(CreateOptionButton(149, 5, 80, 100, 20, "OR"));
    auto *andOption = static_cast<QRadioButton *>(CreateOptionButton(150, 5, 105, 100, 20, "AND"));

    SetGadgetState(154, 1);
    SetGadgetState(149, 1);
    SetGadgetState(155, 1);
    EXPECT_EQ(GetGadgetState(154), 0);
    EXPECT_EQ(GetGadgetState(155), 1);
    EXPECT_EQ(GetGadgetState(149), 1); // another group
    SetGadgetState(155, 0);
    EXPECT_EQ(GetGadgetState(155), 0);
    EXPECT_EQ(Drain(), None);

    andOption->click();
    EXPECT_TRUE(andOption->isChecked());
    EXPECT_FALSE(orOption->isChecked());
    EXPECT_FALSE(ascending->isChecked() || descending->isChecked());
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(150, EventTypeLeftClick)});
}

TEST_F(GadgetsGui, PanelColourIsTheCheckBoxesOwn)
{
    CreateContainer(146, 5, 5, 300, 200, ContainerThinBorder);
    SetGadgetColour(146, ColourKindBackground, 0xBFBFBF);
    auto *listed = static_cast<QCheckBox *>(CreateCheckBox(148, 5, 5, 150, 20, "Close"));
    auto *other = static_cast<QCheckBox *>(CreateCheckBox(999, 5, 30, 150, 20, "Other"));
    auto *label = static_cast<QLabel *>(CreateLabel(147, 5, 60, 150, 20, "Label"));
    CloseContainer();
    SetGadgetColour(147, ColourKindBackground, 0xBFBFBF);
    SetGadgetColour(999, ColourKindBackground, 0xBFBFBF); // not a panel colour
    SetGadgetPanelColour(148, 0xBFBFBF);

    const QColor grey(0xBF, 0xBF, 0xBF);
    EXPECT_TRUE(listed->autoFillBackground());
    EXPECT_EQ(listed->palette().color(QPalette::Window), grey);
    EXPECT_EQ(other->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(label->palette().color(QPalette::Window), grey);
    // What is painted, in the corner away from box and text.
    auto corner = [](QWidget *w) { return w->grab().toImage().pixelColor(w->width() - 2, w->height() - 2); };
    EXPECT_EQ(corner(listed), grey);
    EXPECT_EQ(corner(other), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(corner(label), grey);
}

TEST_F(GadgetsGui, ComboBoxStartsWithoutSelectionAndReportsTheUser)
{
    auto *combo = static_cast<QComboBox *>(CreateComboBox(70, 5, 5, 140, 25));
    for (const char *entry : {"Title", "Category", "Ingredient"})
        AddGadgetItem(70, -1, entry);
    EXPECT_EQ(CountGadgetItems(70), 3);
    EXPECT_EQ(GetGadgetState(70), -1);
    EXPECT_EQ(GetGadgetText(70), "");
    SetGadgetState(70, 1);
    EXPECT_EQ(GetGadgetText(70), "Category");
    SetGadgetText(70, "Ingredient");
    EXPECT_EQ(GetGadgetState(70), 2);
    EXPECT_EQ(GetGadgetItemText(70, 0), "Title");
    EXPECT_EQ(Drain(), None);

    PressKey(combo, Qt::Key_Up);
    EXPECT_EQ(GetGadgetState(70), 1);
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(70, EventTypeChange)});
    ClearGadgetItems(70);
    EXPECT_EQ(GetGadgetState(70), -1);
}

TEST_F(GadgetsGui, SpinBoxHoldsItsNumberWithinTheRange)
{
    auto *spin = static_cast<QSpinBox *>(CreateSpinBox(173, 5, 5, 80, 25, 0, 500));
    SetGadgetState(173, 1000);
    EXPECT_EQ(GetGadgetState(173), 500);
    EXPECT_EQ(GetGadgetText(173), "500");
    SetGadgetState(173, -5);
    EXPECT_EQ(GetGadgetState(173), 0);
    SetGadgetText(173, "42");
    EXPECT_EQ(GetGadgetState(173), 42);
    EXPECT_EQ(GetGadgetText(173), "42");
    EXPECT_EQ(Drain(), None);

    PressKey(spin, Qt::Key_Up);
    EXPECT_EQ(GetGadgetState(173), 43);
    EXPECT_EQ(GetGadgetText(173), "43");
    EXPECT_EQ(Drain(), std::vector<Ev>{Gadget(173, EventTypeChange)});
}

TEST_F(GadgetsGui, WebViewShowsALocalPageAndRereadsIt)
{
    TestSupport::ScratchFolder folder;
    const QString page = folder.File("print.htm");
    ASSERT_TRUE(TestSupport::WriteBytes(page, "<html><body><p>First \xC2\xBD cup</p></body></html>"));
    auto *browser = static_cast<QTextBrowser *>(CreateWebView(191, 5, 5, 400, 300, ""));
    EXPECT_EQ(GetGadgetKind(191), GadgetKindWebView);
    EXPECT_TRUE(browser->toPlainText().isEmpty());
    SetGadgetText(191, page);
    EXPECT_EQ(GetGadgetText(191), page);
    EXPECT_EQ(browser->toPlainText(), QString::fromUtf8("First \xC2\xBD cup"));
    ASSERT_TRUE(TestSupport::WriteBytes(page, "<html><body><p>Second</p></body></html>"));
    SetGadgetText(191, page);
    EXPECT_EQ(browser->toPlainText(), "Second");
}

TEST_F(GadgetsGui, GeometryVisibilityFocusAndBorders)
{
    QWidget *edit = CreateEditField(44, 160, 10, 480, 25, "");
    MoveGadget(44, 5, 6, 70, 20);
    EXPECT_EQ(edit->geometry(), QRect(5, 6, 70, 20));
    SetGadgetHidden(44, 1);
    EXPECT_TRUE(edit->isHidden());
    SetGadgetHidden(44, 0);
    EXPECT_FALSE(edit->isHidden());
    EXPECT_EQ(GetGadgetHandle(44), edit);
    EXPECT_EQ(GetGadgetKind(12345), 0);
    EXPECT_FALSE(GadgetExists(12345));

    auto *list = static_cast<QTreeView *>(CreateColumnList(83, 5, 40, 300, 100, "Hidden", 0));
    auto *editor = static_cast<QTextEdit *>(CreateRichEditor(51, 5, 150, 300, 100));
    RemoveGadgetBorder(83);
    RemoveGadgetBorder(51);
    RemoveGadgetBorder(44); // not a list or editor: unchanged
    EXPECT_EQ(list->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(editor->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(static_cast<QLineEdit *>(edit)->hasFrame());

    ActivateWindow(1);
    Pump();
    FocusGadget(44);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(Drain(), None); // the program's own focus move is not reported
}

TEST_F(GadgetsGui, LongListScrollsToTheRowAsked)
{
    auto *list = static_cast<QTreeView *>(CreateColumnList(34, 5, 5, 295, 200, "Recipe names", 290));
    for (int i = 0; i < 200; ++i)
        AddGadgetItem(34, -1, QString("Recipe %1").arg(i));
    Pump();
    auto whollyVisible = [list](int row) {
        const QRect r = list->visualRect(Cell(list, row));
        return r.top() >= 0 && r.bottom() < list->viewport()->height();
    };
    EXPECT_FALSE(whollyVisible(150));
    EnsureListRowVisible(34, 150);
    EXPECT_TRUE(whollyVisible(150));
    SetGadgetState(34, 10);
    EXPECT_TRUE(whollyVisible(10));
}

// ---- fonts and tooltips ---------------------------------------------------------

TEST_F(GadgetsGui, FontsAreNumberedAndGadgetsTakeTheirHandles)
{
    ASSERT_NE(LoadFontStyled(0, "Comic Sans MS", 10, FontStrikeOut | FontBold | FontItalic | FontUnderline), 0);
    const FontHandle struck = GetFontHandle(0);
    ASSERT_NE(struck, 0); // font 0 is a font like any other
    const QFont *font = GetFont(struck);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->family(), "Comic Sans MS");
    EXPECT_EQ(font->pointSize(), 10);
    EXPECT_TRUE(font->strikeOut() && font->bold() && font->italic() && font->underline());
    EXPECT_EQ(QFont::substitute("Comic Sans MS").toLower(), "comic neue");
    EXPECT_EQ(GetFontHandle(4242), 0);
    EXPECT_EQ(GetFont(0), nullptr);
    EXPECT_EQ(LoadFont(5, "", 10), 0);

    ASSERT_NE(LoadFont(10, "Comic Sans MS", 12), 0);
    SetGadgetFont(-1, GetFontHandle(10));
    QWidget *label = CreateLabel(36, 5, 5, 100, 20, "x");
    EXPECT_EQ(GetGadgetFont(36), GetFontHandle(10));
    EXPECT_EQ(label->font().pointSize(), 12);
    SetGadgetFont(36, struck);
    EXPECT_TRUE(label->font().strikeOut());
    SetGadgetFont(36, 0);
    EXPECT_EQ(GetGadgetFont(36), 0);
    EXPECT_FALSE(label->font().strikeOut());
}

TEST_F(GadgetsGui, ToolTipsAreEscapedAndWrapped)
{
    EXPECT_TRUE(ToolTipHtml("<b>bold</b> & more").contains("&lt;b&gt;bold&lt;/b&gt; &amp; more"));
    const QString html = ToolTipHtml("Type in a partial recipe name to be found and then press Return. "
                                     "Check this option to output the find results in ascending order.");
    const QFontMetrics metrics(QFont("Comic Sans MS", 10));
    QString inner = html;
    inner.remove(QRegularExpression("^<p[^>]*>|</p>$"));
    const QStringList lines = inner.split("<br>");
    EXPECT_GT(lines.size(), 1);
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 290) << line.toStdString();
    EXPECT_EQ(lines.join(' '), "Type in a partial recipe name to be found and then press Return. "
                               "Check this option to output the find results in ascending order.");

    QWidget *button = CreateImageButton(56, 5, 5, 45, 45, 0);
    SetGadgetToolTip(56, "Exit this program immediately.");
    EXPECT_EQ(button->toolTip(), ToolTipHtml("Exit this program immediately."));
    ClearGadgetToolTip(56);
    EXPECT_TRUE(button->toolTip().isEmpty());
}

} // namespace
