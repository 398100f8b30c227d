// The recipe form run through the whole program: adding and editing a
// recipe as a user does, its ingredient cells edited in place, and saving.
#include "ProgramSupport.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Database/Database.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

// 2013-02-24 16:05:09.
constexpr qint64 FixedNow = 1361721909;

constexpr int AddShortcut = 323;  // Ctrl+A
constexpr int EditShortcut = 326; // Ctrl+E
constexpr int HelpEscape = 350;

class RecipeForm : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests([] { return FixedNow; }); }
    void TearDown() override { SetClockForTests(nullptr); }
};

void PressKey(QWidget *w, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

// Types into an edit field one key at a time, letting the program answer
// each key as the main loop would.
void Type(ProgramRun &run, int gadget, const QString &text)
{
    QWidget *field = GetGadgetHandle(gadget);
    for (QChar c : text) {
        const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        PressKey(field, key, {}, QString(c));
        run.Pump();
    }
}

QTreeView *IngredientView()
{
    return qobject_cast<QTreeView *>(GetGadgetHandle(FormIngredientList));
}

QModelIndex Cell(int row, int column)
{
    return IngredientView()->model()->index(row, column);
}

// The cell editor now open over the ingredient list, if any.
QLineEdit *OpenEditor()
{
    for (QLineEdit *e : IngredientView()->viewport()->findChildren<QLineEdit *>())
        if (!e->isHidden())
            return e;
    return nullptr;
}

QLineEdit *StartCellEdit(int row, int column)
{
    static_cast<QAbstractItemView *>(IngredientView())->edit(Cell(row, column));
    return OpenEditor();
}

// A cell typed in and finished with Return.
void EditCell(ProgramRun &run, int row, int column, const QString &text)
{
    QLineEdit *editor = StartCellEdit(row, column);
    ASSERT_NE(editor, nullptr) << row << "," << column;
    editor->setText(text);
    PressKey(editor, Qt::Key_Return);
    run.Pump();
    ASSERT_EQ(OpenEditor(), nullptr);
}

void FillIngredientRow(ProgramRun &run, int row, const QString &quantity, const QString &measure,
                       const QString &item)
{
    EditCell(run, row, 1, quantity);
    EditCell(run, row, 2, measure);
    EditCell(run, row, 3, item);
}

QStringList IngredientRows()
{
    QStringList rows;
    for (int r = 0; r < CountGadgetItems(FormIngredientList); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << GetGadgetItemText(FormIngredientList, r, c);
        rows << cells.join('|');
    }
    return rows;
}

int CellBackground(int gadget, int row, int column)
{
    auto *list = qobject_cast<QTreeView *>(GetGadgetHandle(gadget));
    const QBrush brush = qvariant_cast<QBrush>(list->model()->index(row, column).data(Qt::BackgroundRole));
    if (brush.style() == Qt::NoBrush)
        return -1;
    const QColor c = brush.color();
    return MakeColour(c.red(), c.green(), c.blue());
}

QString Bar()
{
    return GetGadgetText(InfoBarMessageLabel);
}

QString BarLevel()
{
    return GetGadgetText(InfoBarLevelLabel);
}

// The thirteen columns of a stored recipe, in table order.
QStringList StoredRecipe(const QString &record)
{
    QStringList row;
    if (RunDatabaseQueryWithValues(RecipeDatabase, "SELECT * FROM Recipes WHERE Record = ?", {record})) {
        if (FetchNextRow(RecipeDatabase))
            for (int i = 0; i < 13; ++i)
                row << GetColumnText(RecipeDatabase, i);
        EndDatabaseQuery(RecipeDatabase);
    }
    return row;
}

int StoredCount()
{
    return CountRecords("SELECT COUNT(Record) FROM Recipes").toInt();
}

QString InsertRecipe(const QStringList &twelve)
{
    EXPECT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        twelve))
        << GetDatabaseError().toStdString();
    return DatabaseLastInsertRowId();
}

// A list row as the loader shows it, selected as the user selects it.
void ListAndSelect(ProgramRun &run, const QString &title, const QString &favourite, const QString &deleted,
                   const QString &record)
{
    AddRecipeListRow(RecipeList, title, favourite, deleted, record);
    SetGadgetState(RecipeList, CountGadgetItems(RecipeList) - 1);
    run.Pump();
}

// Help asked for with the form's Help button: it opens in front, over the
// form, which stays usable.
void OpenHelpOverForm(ProgramRun &run)
{
    run.Send(GadgetEvent, RecipeFormWindow, FormHelpButton);
    ASSERT_TRUE(WindowExists(HelpWindow));
    EXPECT_EQ(GetWindowTitle(HelpWindow), "Showing SkilletBinder help for: RecipeData");
    EXPECT_EQ(GetGadgetItemText(HelpText, 0), "Add and Edit record window");
    EXPECT_TRUE(GetWindowHandle(HelpWindow)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(IsWindowDisabled(RecipeFormWindow));
}

bool FormIsOpen()
{
    return WindowExists(RecipeFormWindow) && FormOpen == 1;
}

TEST_F(RecipeForm, AddedRecipeIsStoredListedAndEditedInPlace)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    MessageSave = 1;

    // Ctrl+A as the user presses it on the main window.
    PressKey(GetGadgetHandle(QuickSearchText), Qt::Key_A, Qt::ControlModifier);
    run.Pump();
    ASSERT_TRUE(FormIsOpen());
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(GetWindowTitle(RecipeFormWindow), "Add new SkilletBinder entry   --   (Record number: 1 ?)");
    EXPECT_EQ(Bar(), "Add new SkilletBinder entry   --   Record number: 1 ?");
    EXPECT_EQ(GetGadgetText(FormRecordField), "1 ?");
    EXPECT_EQ(GetGadgetText(FormLastUpdateField), "24/02/2013");
    EXPECT_EQ(CountGadgetItems(FormIngredientList), 0);

    // Words are capitalised while typed in the title, not in the version.
    Type(run, FormTitleField, "apple pie");
    Type(run, FormVersionField, "first go");
    EXPECT_EQ(GetGadgetText(FormTitleField), "Apple Pie");
    EXPECT_EQ(GetGadgetText(FormVersionField), "first go");
    SetGadgetText(FormOwnerField, "Ann");
    SetGadgetText(FormCategoriesField, "Baking,Dessert");
    SetGadgetText(FormServesField, " 6 ");
    SetGadgetText(FormSourceField, "Grandma");

    // Three ingredient lines and a heading, typed into their cells.
    for (int i = 0; i < 4; ++i)
        run.Send(GadgetEvent, RecipeFormWindow, FormAddIngredientButton);
    ASSERT_EQ(CountGadgetItems(FormIngredientList), 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(CellBackground(FormIngredientList, 3, c), 0xA9A9A9);
    FillIngredientRow(run, 0, "", "", "Pastry");
    FillIngredientRow(run, 1, "2", "cups", "flour");
    FillIngredientRow(run, 2, " 1 ", "tsp", "salt ");
    FillIngredientRow(run, 3, "3", "", "apples");
    SetGadgetText(FormInstructionsEditor, "  Mix.\nBake.  ");

    auto *favourite = qobject_cast<QCheckBox *>(GetGadgetHandle(FormFavouriteBox));
    favourite->click();
    run.Pump();
    EXPECT_EQ(GetGadgetState(FormFavouriteIcon), GetImageHandle(FavouriteRecipeIcon));

    const int toggle = RowColourToggle;
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);

    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    ASSERT_EQ(CountGadgetItems(RecipeList), 1);
    EXPECT_EQ(GetGadgetState(RecipeList), 0);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), "Apple Pie");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 1), "1");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 2), "0");
    const QString record = GetGadgetItemText(RecipeList, 0, 3);
    EXPECT_EQ(record, "1");
    EXPECT_EQ(CellBackground(RecipeList, 0, 0), toggle == 1 ? 0xD4D4D4 : 0xC1C1C1);
    EXPECT_EQ(GetGadgetText(TitleField), "Apple Pie"); // the main window shows it
    EXPECT_EQ(Bar(), "New record: 1, Added Apple Pie to the database."); // and says so last

    EXPECT_EQ(StoredRecipe(record),
              QStringList({"first go", "Ann", "Apple Pie", "Baking,Dessert", "6", "Grandma",
                           "~~Pastry|2~cups~flour|1~tsp~salt|3~~apples|", "Mix.\nBake.", "", "2013-02-24", "1",
                           "0", "1"}));
    ASSERT_FALSE(run.dialogs.shown.isEmpty());
    EXPECT_EQ(run.dialogs.shown.last().title, "New recipe: 1");
    EXPECT_EQ(run.dialogs.shown.last().text, "Added Apple Pie to the database.\r\n\r\nYou can now find this record "
                                             "using the Find function to list it, edit it or delete it.");

    // Ctrl+E on the new row: the form comes back filled from the database.
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(FormIsOpen());
    EXPECT_EQ(GetWindowTitle(RecipeFormWindow), "Edit old SkilletBinder entry   --   (Record number: 1)");
    EXPECT_EQ(GetGadgetText(FormTitleField), "Apple Pie");
    EXPECT_EQ(GetGadgetText(FormServesField), "6");
    EXPECT_EQ(IngredientRows(), QStringList({"|||Pastry", "|2|cups|flour", "|1|tsp|salt", "|3||apples"}));
    EXPECT_EQ(CellBackground(FormIngredientList, 1, 0), -1);
    EXPECT_EQ(CellBackground(FormIngredientList, 1, 3), 0xA9A9A9);
    EXPECT_EQ(GetGadgetText(FormInstructionsEditor), "Mix.\nBake.");
    EXPECT_EQ(GetGadgetText(FormLastUpdateField), "24/02/2013");
    EXPECT_EQ(GetGadgetState(FormFavouriteBox), 1);
    EXPECT_EQ(GetGadgetState(FormFavouriteIcon), GetImageHandle(FavouriteRecipeIcon));
    EXPECT_EQ(GetGadgetText(FormRecordField), "1");

    SetGadgetText(FormTitleField, "Apple Tart");
    EditCell(run, 3, 1, "4");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);

    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredCount(), 1);
    const QStringList stored = StoredRecipe("1");
    ASSERT_EQ(stored.size(), 13);
    EXPECT_EQ(stored[2], "Apple Tart");
    EXPECT_EQ(stored[6], "~~Pastry|2~cups~flour|1~tsp~salt|4~~apples|");
    EXPECT_EQ(stored[9], "2013-02-24");
    EXPECT_EQ(stored[11], "0");
    ASSERT_EQ(CountGadgetItems(RecipeList), 1);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), "Apple Tart");
    EXPECT_EQ(GetGadgetState(RecipeList), 0);
    EXPECT_EQ(run.dialogs.shown.last().title, "Changed recipe: 1");
    // The row stayed selected, yet the display shows the saved recipe and
    // the confirmation is the last word.
    EXPECT_EQ(GetGadgetText(TitleField), "Apple Tart");
    EXPECT_EQ(Bar(), "Old record: 1, Apple Tart has been saved To the database.");
}

TEST_F(RecipeForm, RefusedAndFailedSavesKeepTheFormAndItsText)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();

    auto fill = [&](const QString &title) {
        SetGadgetText(FormTitleField, title);
        SetGadgetText(FormCategoriesField, "Soup");
        SetGadgetText(FormInstructionsEditor, "Boil.");
        run.Send(GadgetEvent, RecipeFormWindow, FormAddIngredientButton);
        FillIngredientRow(run, 0, "1", "l", "water");
    };

    // A title of blanks only is refused; nothing is written.
    run.Send(MenuEvent, MainWindow, 0, AddShortcut);
    fill("   ");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_TRUE(FormIsOpen());
    EXPECT_EQ(BarLevel(), "Warning");
    EXPECT_EQ(Bar(), "Not allowed to save a recipe without a title!!");
    EXPECT_EQ(StoredCount(), 0);

    // A date not written day/month/year is refused, not stored as garbage.
    SetGadgetText(FormTitleField, "Water soup");
    SetGadgetText(FormLastUpdateField, "2013-02-24");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_TRUE(FormIsOpen());
    EXPECT_EQ(BarLevel(), "Warning");
    EXPECT_EQ(StoredCount(), 0);

    // An empty date is stored empty.
    SetGadgetText(FormLastUpdateField, "");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    ASSERT_EQ(StoredCount(), 1);
    EXPECT_EQ(StoredRecipe("1").value(9), "");

    // The same title, categories, ingredients and instructions again: the
    // database refuses, the form stays with everything typed.
    run.Send(MenuEvent, MainWindow, 0, AddShortcut);
    EXPECT_EQ(GetGadgetText(FormRecordField), "2 ?");
    fill("Water soup");
    SetGadgetText(FormOwnerField, "Bob");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_TRUE(FormIsOpen());
    EXPECT_EQ(BarLevel(), "Error");
    EXPECT_TRUE(Bar().startsWith("The database query failed. UNIQUE constraint failed")) << Bar().toStdString();
    EXPECT_EQ(GetGadgetText(FormTitleField), "Water soup");
    EXPECT_EQ(GetGadgetText(FormOwnerField), "Bob");
    EXPECT_EQ(IngredientRows(), QStringList({"|1|l|water"}));
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(CountGadgetItems(RecipeList), 1);
    QFile log(ErrorLogFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("SaveRecipe()"));

    // Changed a little, the same form saves.
    SetGadgetText(FormTitleField, "Water soup 2");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(StoredRecipe("2").value(1), "Bob");
}

TEST_F(RecipeForm, AwkwardTextsAreStoredAndShownExactly)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();

    const QString title = "Mom's <b>pie</b>; -- it's' DROP TABLE Recipes;";
    const QString categories = "Pie's;--";
    const QString instructions = "Don't <i>stir</i>;\n-- then '); DELETE FROM Recipes; --";
    run.Send(MenuEvent, MainWindow, 0, AddShortcut);
    SetGadgetText(FormTitleField, title);
    SetGadgetText(FormCategoriesField, categories);
    SetGadgetText(FormInstructionsEditor, instructions);
    run.Send(GadgetEvent, RecipeFormWindow, FormAddIngredientButton);
    run.Send(GadgetEvent, RecipeFormWindow, FormAddIngredientButton);
    FillIngredientRow(run, 0, "1'", "<b>cup</b>", "it's; --milk");
    // The separators of the stored structure cannot be typed into a cell.
    FillIngredientRow(run, 1, "1~2", "a|b", "salt | pepper ~ to taste");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);

    ASSERT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(BarLevel(), "Warning");
    EXPECT_TRUE(Bar().contains("\"~\" and \"|\"")) << Bar().toStdString();
    const QStringList stored = StoredRecipe("1");
    ASSERT_EQ(stored.size(), 13);
    EXPECT_EQ(stored[2], title);
    EXPECT_EQ(stored[3], categories);
    EXPECT_EQ(stored[6], "1'~<b>cup</b>~it's; --milk|1-2~a/b~salt / pepper - to taste|");
    EXPECT_EQ(stored[7], instructions);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), title);

    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(FormIsOpen());
    EXPECT_EQ(GetGadgetText(FormTitleField), title);
    EXPECT_EQ(GetGadgetText(FormCategoriesField), categories);
    EXPECT_EQ(GetGadgetText(FormInstructionsEditor), instructions);
    EXPECT_EQ(IngredientRows(),
              QStringList({"|1'|<b>cup</b>|it's; --milk", "|1-2|a/b|salt / pepper - to taste"}));
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_EQ(StoredRecipe("1").value(2), title);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), title);
}

TEST_F(RecipeForm, CellsAreEditedInPlace)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, AddShortcut);
    ASSERT_TRUE(FormIsOpen());
    for (int i = 0; i < 3; ++i)
        run.Send(GadgetEvent, RecipeFormWindow, FormAddIngredientButton);
    FillIngredientRow(run, 0, "2", "cups", "flour");
    QTreeView *view = IngredientView();

    EXPECT_EQ(SetListIconEditable(FormIngredientList), 0); // editable already
    EXPECT_EQ(SetListIconEditable(FormTitleField), 0);     // no column list

    // A double click opens a box over exactly that cell, holding its text.
    const QRect cell = view->visualRect(Cell(0, 3));
    QWidget *viewport = view->viewport();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        const QPointF at = cell.center();
        QMouseEvent e(t, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
    QLineEdit *editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "flour");
    EXPECT_EQ(editor->geometry(), QRect(cell.x(), cell.y() - 2, cell.width(), cell.height() + 3));

    // Escape puts the old text back and leaves the form open.
    editor->setText("sugar");
    PressKey(editor, Qt::Key_Escape);
    run.Pump();
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 0, 3), "flour");
    EXPECT_TRUE(FormIsOpen());

    // Cleared and finished with Return, the cell is empty; Escape on an
    // empty cell keeps it empty.
    EditCell(run, 0, 2, "");
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 0, 2), "");
    editor = StartCellEdit(0, 2);
    ASSERT_NE(editor, nullptr);
    editor->setText("x");
    PressKey(editor, Qt::Key_Escape);
    run.Pump();
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 0, 2), "");

    // The hidden first column never edits.
    EXPECT_EQ(StartCellEdit(0, 0), nullptr);
    EditListIconCell(FormIngredientList, 0, 0);
    EXPECT_EQ(OpenEditor(), nullptr);

    // A cell beyond the right edge comes into view before the box opens.
    view->header()->resizeSection(2, 900);
    run.Pump();
    view->horizontalScrollBar()->setValue(0);
    EditListIconCell(FormIngredientList, 1, 3);
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const QRect shown = view->visualRect(Cell(1, 3));
    EXPECT_GE(shown.left(), 0);
    EXPECT_LT(shown.left(), viewport->width());
    EXPECT_EQ(editor->x(), shown.x());

    // A command reading the cells takes the text of a box still open.
    editor->setText("eggs");
    run.Send(GadgetEvent, RecipeFormWindow, FormAddIngredientButton);
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 1, 3), "eggs");
    EXPECT_EQ(CountGadgetItems(FormIngredientList), 4);

    // Delete takes the selected line; with none selected nothing changes.
    SetGadgetItemState(FormIngredientList, -1, 0);
    run.Send(GadgetEvent, RecipeFormWindow, FormDeleteIngredientButton);
    EXPECT_EQ(CountGadgetItems(FormIngredientList), 4);
    SetGadgetState(FormIngredientList, 0);
    run.Send(GadgetEvent, RecipeFormWindow, FormDeleteIngredientButton);
    EXPECT_EQ(IngredientRows(), QStringList({"|||eggs", "|||", "|||"}));

    SetGadgetText(FormTitleField, "Eggs");
    editor = StartCellEdit(0, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText("6");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_EQ(StoredRecipe("1").value(6), "6~~eggs|~~|~~|");
}

TEST_F(RecipeForm, EditShowsTheStoredRecipeAndSavesItBack)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ClearGadgetItems(RecipeList);

    const QString record =
        InsertRecipe({"1.0", "Ann", "it''s stew", "Main", "4", "Book", "2~cups~flour|~~Sauce|tail", "Stir.",
                      "gone.jpg", "2013-02-20", "0", "0"});
    ListAndSelect(run, "it''s stew", "0", "0", record);

    // Refusals leave everything as it was.
    struct Refusal {
        const char *why;
        const char *deleted;
        const char *record;
        bool select;
        const char *message;
    };
    const Refusal refusals[] = {
        {"no row selected", "0", "9", false, "There was no current line selected."},
        {"deleted recipe", "1", "9", true, "Cannot edit a deleted recipe, recover it first."},
        {"no record number", "0", "", true, "There was no record number found on the current line."},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.why);
        AddRecipeListRow(RecipeList, "Other", "0", r.deleted, r.record);
        const int row = CountGadgetItems(RecipeList) - 1;
        SetGadgetState(RecipeList, r.select ? row : -1);
        run.Pump();
        run.Send(MenuEvent, MainWindow, 0, EditShortcut);
        EXPECT_FALSE(WindowExists(RecipeFormWindow));
        EXPECT_EQ(FormOpen, 0);
        EXPECT_EQ(BarLevel(), "Warning");
        EXPECT_EQ(Bar(), r.message);
        RemoveGadgetItem(RecipeList, row);
    }

    // A listed recipe that is not in the database is reported; the form
    // does not stay open to save empty fields over it.
    ListAndSelect(run, "Vanished", "0", "0", "77");
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_EQ(BarLevel(), "Error");
    EXPECT_TRUE(Bar().startsWith("The database query failed. ")) << Bar().toStdString();
    RemoveGadgetItem(RecipeList, 1);

    SetGadgetState(RecipeList, 0);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(FormIsOpen());
    EXPECT_EQ(GetGadgetText(FormTitleField), "it's stew");
    EXPECT_EQ(IngredientRows(), QStringList({"|2|cups|flour", "|||Sauce"}));
    EXPECT_EQ(GetGadgetText(FormLastUpdateField), "20/02/2013");
    EXPECT_EQ(GetGadgetText(FormPictureName), "gone.jpg");
    EXPECT_EQ(GetGadgetState(FormPicture), GetImageHandle(MissingPictureImage));
    EXPECT_EQ(GetGadgetState(FormFavouriteIcon), GetImageHandle(NormalRecipeIcon));

    // Another window cannot open while the form is.
    run.Send(MenuEvent, MainWindow, 0, AddShortcut);
    EXPECT_EQ(Bar(), "Another program window is still open, close that one first.");
    EXPECT_EQ(GetWindowTitle(RecipeFormWindow), "Edit old SkilletBinder entry   --   (Record number: 1)");

    // Favourite ticked: the row's icon follows, its hidden cell does not.
    qobject_cast<QCheckBox *>(GetGadgetHandle(FormFavouriteBox))->click();
    run.Pump();
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    const QStringList stored = StoredRecipe(record);
    ASSERT_EQ(stored.size(), 13);
    EXPECT_EQ(stored[2], "it's stew");
    EXPECT_EQ(stored[6], "2~cups~flour|~~Sauce|");
    EXPECT_EQ(stored[8], "gone.jpg");
    EXPECT_EQ(stored[9], "2013-02-20");
    EXPECT_EQ(stored[10], "1");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), "it's stew");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 1), "0");
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(RecipeForm, HelpOverTheFormLeavesItWorking)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ClearGadgetItems(RecipeList);
    const QString first =
        InsertRecipe({"", "", "Bread", "", "", "", "", "Knead.", "", "2013-02-20", "0", "0"});
    const QString second =
        InsertRecipe({"", "", "Butter", "", "", "", "", "Churn.", "", "2013-02-20", "0", "0"});
    AddRecipeListRow(RecipeList, "Bread", "0", "0", first);
    ListAndSelect(run, "Butter", "0", "0", second);

    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(FormIsOpen());
    OpenHelpOverForm(run);
    run.Send(MenuEvent, HelpWindow, 0, HelpEscape);
    EXPECT_FALSE(WindowExists(HelpWindow));
    EXPECT_TRUE(FormIsOpen());
    EXPECT_EQ(FormTitle, "Edit old SkilletBinder entry");
    EXPECT_TRUE(IsWindowDisabled(MainWindow));

    SetGadgetText(FormTitleField, "Salted butter");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredRecipe(second).value(2), "Salted butter");
    EXPECT_EQ(StoredRecipe(first).value(2), "Bread");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 1, 0), "Salted butter");
    EXPECT_EQ(GetGadgetState(RecipeList), 1);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));

    // Adding, with help opened and closed in between.
    run.Send(MenuEvent, MainWindow, 0, AddShortcut);
    SetGadgetText(FormTitleField, "Jam");
    OpenHelpOverForm(run);
    run.Send(MenuEvent, HelpWindow, 0, HelpEscape);
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredCount(), 3);
    ASSERT_EQ(CountGadgetItems(RecipeList), 3);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 2, 0), "Jam");
    EXPECT_EQ(GetGadgetState(RecipeList), 2);

    // Saved while help is still open: the form saves and closes as ever;
    // help then closes alone.
    SetGadgetState(RecipeList, 0);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(FormIsOpen());
    OpenHelpOverForm(run);
    SetGadgetText(FormTitleField, "Rye bread");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredRecipe(first).value(2), "Rye bread");
    EXPECT_EQ(StoredCount(), 3);
    EXPECT_TRUE(WindowExists(HelpWindow));
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    run.Send(MenuEvent, HelpWindow, 0, HelpEscape);
    EXPECT_FALSE(WindowExists(HelpWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
}

} // namespace
