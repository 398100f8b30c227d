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
#include "Toolkit/GadgetsInternal.h"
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
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using TestSupport::ProgramRun;

namespace {

// 2013-02-24 16:05:09.
constexpr qint64 FixedNow = 1361721909;

constexpr int AddShortcut = 323;  // Ctrl+A
constexpr int EditShortcut = 326; // Ctrl+E
constexpr int HelpEscape = 350;

void PressKey(QWidget *w, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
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

bool FormIsOpen()
{
    return WindowExists(RecipeFormWindow) && FormOpen == 1;
}

// Mouse events as a real click or double click sends them.
void MouseAt(QWidget *w, const QPointF &at, std::initializer_list<QEvent::Type> types)
{
    for (QEvent::Type t : types) {
        QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

void DoubleClick(QWidget *w, const QPointF &at)
{
    MouseAt(w, at,
            {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
             QEvent::MouseButtonRelease});
}

// Every test starts the program in a fresh folder, on a fixed date.
class RecipeForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClockForTests([] { return FixedNow; });
        run = std::make_unique<ProgramRun>();
        ASSERT_EQ(run->started, 1);
        run->Pump();
    }
    void TearDown() override
    {
        run.reset();
        SetClockForTests(nullptr);
    }

    void Pump() { run->Pump(); }
    // A button of the recipe form pressed.
    void Press(int button) { run->Send(GadgetEvent, RecipeFormWindow, button); }
    void Save() { Press(FormSaveButton); }
    void AddLine() { Press(FormAddIngredientButton); }
    void DeleteLine() { Press(FormDeleteIngredientButton); }
    void Shortcut(int window, int item) { run->Send(MenuEvent, window, 0, item); }
    void Add() { Shortcut(MainWindow, AddShortcut); }
    void Edit() { Shortcut(MainWindow, EditShortcut); }
    void CloseHelp() { Shortcut(HelpWindow, HelpEscape); }

    // Ctrl+A: true once the form is open to add a recipe, with empty
    // ingredient lines.
    [[nodiscard]] bool OpenAddForm(int lines = 0)
    {
        Add();
        if (!FormIsOpen())
            return false;
        for (int i = 0; i < lines; ++i)
            AddLine();
        return true;
    }
    // Ctrl+E: true once the form is open on the selected row's recipe.
    [[nodiscard]] bool OpenEditForm()
    {
        Edit();
        return FormIsOpen();
    }

    // Types into an edit field one key at a time, letting the program answer
    // each key as the main loop would.
    void Type(int gadget, const QString &text)
    {
        QWidget *field = GetGadgetHandle(gadget);
        for (QChar c : text) {
            const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
            PressKey(field, key, {}, QString(c));
            Pump();
        }
    }

    // A cell typed in and finished with Return.
    void EditCell(int row, int column, const QString &text)
    {
        QLineEdit *editor = StartCellEdit(row, column);
        ASSERT_NE(editor, nullptr) << row << "," << column;
        editor->setText(text);
        PressKey(editor, Qt::Key_Return);
        Pump();
        ASSERT_EQ(OpenEditor(), nullptr);
    }

    void FillIngredientRow(int row, const QString &quantity, const QString &measure,
                           const QString &item)
    {
        EditCell(row, 1, quantity);
        EditCell(row, 2, measure);
        EditCell(row, 3, item);
    }

    // A list row as the loader shows it, selected as the user selects it.
    void ListAndSelect(const QString &title, const QString &favourite, const QString &deleted,
                       const QString &record)
    {
        AddRecipeListRow(RecipeList, title, favourite, deleted, record);
        SetGadgetState(RecipeList, CountGadgetItems(RecipeList) - 1);
        Pump();
    }

    // Help asked for with the form's Help button: it opens in front of the
    // form, which stays usable.
    void OpenHelpOverForm()
    {
        Press(FormHelpButton);
        ASSERT_TRUE(WindowExists(HelpWindow));
        EXPECT_EQ(GetWindowTitle(HelpWindow), "Showing SkilletBinder help for: RecipeData");
        EXPECT_EQ(GetGadgetItemText(HelpText, 0), "Add and Edit record window");
        // In front of the form as its own window, never above every window.
        EXPECT_EQ(GetWindowHandle(HelpWindow)->windowHandle()->transientParent(),
                  GetWindowHandle(RecipeFormWindow)->windowHandle());
        EXPECT_FALSE(GetWindowHandle(HelpWindow)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(IsWindowDisabled(RecipeFormWindow));
    }

    std::unique_ptr<ProgramRun> run;
};

TEST_F(RecipeForm, AddedRecipeIsStoredListedAndEditedInPlace)
{
    MessageSave = 1;

    // Ctrl+A as the user presses it on the main window.
    PressKey(GetGadgetHandle(QuickSearchText), Qt::Key_A, Qt::ControlModifier);
    Pump();
    ASSERT_TRUE(FormIsOpen());
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(GetWindowTitle(RecipeFormWindow), "Add new SkilletBinder entry   --   (Record number: 1 ?)");
    EXPECT_EQ(Bar(), "Add new SkilletBinder entry   --   Record number: 1 ?");
    EXPECT_EQ(GetGadgetText(FormRecordField), "1 ?");
    EXPECT_EQ(GetGadgetText(FormLastUpdateField), "24/02/2013");
    EXPECT_EQ(CountGadgetItems(FormIngredientList), 0);

    // Words are capitalised while typed in the title, not in the version.
    Type(FormTitleField, "apple pie");
    Type(FormVersionField, "first go");
    EXPECT_EQ(GetGadgetText(FormTitleField), "Apple Pie");
    EXPECT_EQ(GetGadgetText(FormVersionField), "first go");
    SetGadgetText(FormOwnerField, "Ann");
    SetGadgetText(FormCategoriesField, "Baking,Dessert");
    SetGadgetText(FormServesField, " 6 ");
    SetGadgetText(FormSourceField, "Grandma");

    // Three ingredient lines and a heading, typed into their cells.
    for (int i = 0; i < 4; ++i)
        AddLine();
    ASSERT_EQ(CountGadgetItems(FormIngredientList), 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(CellBackground(FormIngredientList, 3, c), 0xA9A9A9);
    FillIngredientRow(0, "", "", "Pastry");
    FillIngredientRow(1, "2", "cups", "flour");
    FillIngredientRow(2, " 1 ", "tsp", "salt ");
    FillIngredientRow(3, "3", "", "apples");
    SetGadgetText(FormInstructionsEditor, "  Mix.\nBake.  ");

    auto *favourite = qobject_cast<QCheckBox *>(GetGadgetHandle(FormFavouriteBox));
    favourite->click();
    Pump();
    EXPECT_EQ(GetGadgetState(FormFavouriteIcon), GetImageHandle(FavouriteRecipeIcon));

    const int toggle = RowColourToggle;
    Save();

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
    ASSERT_FALSE(run->dialogs.shown.isEmpty());
    EXPECT_EQ(run->dialogs.shown.last().title, "New recipe: 1");
    EXPECT_EQ(run->dialogs.shown.last().text, "Added Apple Pie to the database.\r\n\r\nYou can now find this record "
                                             "using the Find function to list it, edit it or delete it.");

    // Ctrl+E on the new row: the form comes back filled from the database.
    ASSERT_TRUE(OpenEditForm());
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
    EditCell(3, 1, "4");
    Save();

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
    EXPECT_EQ(run->dialogs.shown.last().title, "Changed recipe: 1");
    // The row stayed selected, yet the display shows the saved recipe and
    // the confirmation is the last word.
    EXPECT_EQ(GetGadgetText(TitleField), "Apple Tart");
    EXPECT_EQ(Bar(), "Old record: 1, Apple Tart has been saved To the database.");
}

TEST_F(RecipeForm, RefusedAndFailedSavesKeepTheFormAndItsText)
{
    auto fill = [&](const QString &title) {
        SetGadgetText(FormTitleField, title);
        SetGadgetText(FormCategoriesField, "Soup");
        SetGadgetText(FormInstructionsEditor, "Boil.");
        AddLine();
        FillIngredientRow(0, "1", "l", "water");
    };

    // Refused with a warning before anything is written; the form stays
    // with the text typed. A date not written day/month/year is refused,
    // not stored as garbage.
    struct Refusal {
        const char *why;
        QString title;
        QString date;
        QString message; // not checked when empty
    };
    const Refusal refusals[] = {
        {"a title of blanks only", "   ", "24/02/2013", "Not allowed to save a recipe without a title!!"},
        {"a date year first", "Water soup", "2013-02-24", ""},
        {"a date with dashes", "Water soup", "24-02-2013", ""},
    };
    Add();
    fill("");
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.why);
        SetGadgetText(FormTitleField, r.title);
        SetGadgetText(FormLastUpdateField, r.date);
        Save();
        EXPECT_TRUE(FormIsOpen());
        EXPECT_EQ(BarLevel(), "Warning");
        if (!r.message.isEmpty())
            EXPECT_EQ(Bar(), r.message);
        EXPECT_EQ(GetGadgetText(FormTitleField), r.title);
        EXPECT_EQ(GetGadgetText(FormLastUpdateField), r.date);
        EXPECT_EQ(StoredCount(), 0);
    }

    // An empty date is stored empty.
    SetGadgetText(FormLastUpdateField, "");
    Save();
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    ASSERT_EQ(StoredCount(), 1);
    EXPECT_EQ(StoredRecipe("1").value(9), "");

    // The same title, categories, ingredients and instructions again: the
    // database refuses, the user is told so in words, and the form stays
    // with everything typed.
    Add();
    EXPECT_EQ(GetGadgetText(FormRecordField), "2 ?");
    fill("Water soup");
    SetGadgetText(FormOwnerField, "Bob");
    Save();
    EXPECT_TRUE(FormIsOpen());
    EXPECT_EQ(BarLevel(), "Error");
    EXPECT_EQ(Bar(), "This recipe is already in the collection: another recipe has the same title, categories, "
                     "ingredients and instructions.");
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
    Save();
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(StoredRecipe("2").value(1), "Bob");

    // Once the recipes were cleared out, the rebuilt table refuses a second
    // recipe of the same title whatever else differs, and says that.
    run->dialogs.buttons.append(MessageResultYes);
    Shortcut(MainWindow, 316); // Alt+C
    Pump();
    ASSERT_EQ(StoredCount(), 0);
    Add();
    fill("Water soup");
    Save();
    ASSERT_FALSE(WindowExists(RecipeFormWindow));
    Add();
    fill("Water soup");
    SetGadgetText(FormCategoriesField, "Stew");
    Save();
    EXPECT_TRUE(FormIsOpen());
    EXPECT_EQ(BarLevel(), "Error");
    EXPECT_EQ(Bar(), "A recipe with this title is already in the collection; since the recipes were cleared out, "
                     "no two recipes may have the same title.");
    EXPECT_EQ(GetGadgetText(FormCategoriesField), "Stew");
    EXPECT_EQ(StoredCount(), 1);
}

// The count on the bar follows the rows a saved Add appends, in every
// display mode (the row is appended whether the mode would list it or not);
// a refused Add leaves it, and a count that claims no number stays so.
TEST_F(RecipeForm, CountFollowsTheRowsSavedAddsAppend)
{
    InsertRecipe({"1", "Ann", "Bread", "", "", "", "", "", "", "2013-02-24", "0", "0"});
    InsertRecipe({"1", "Ann", "Cake", "", "", "", "", "", "", "2013-02-24", "1", "0"});
    InsertRecipe({"1", "Ann", "Soup", "", "", "", "", "", "", "2013-02-24", "0", "1"});
    auto count = [] { return GetGadgetText(InfoBarCountLabel); };
    auto listAll = [&] {
        SetGadgetState(QuickSearchType, 7);
        SetGadgetText(QuickSearchText, QString());
        run->Send(MenuEvent, MainWindow, 0, QuickSearchShortcut);
        do {
            WaitForRecipeListLoad();
            Pump();
        } while (RecipeListLoadRunning());
    };
    auto addRecipe = [&](const QString &title) {
        Add();
        ASSERT_TRUE(FormIsOpen());
        SetGadgetText(FormTitleField, title);
        SetGadgetText(FormInstructionsEditor, "Bake.");
        Save();
    };

    struct Mode {
        const char *why;
        int mode;
        const char *listed; // the count the list of the mode shows
        const char *afterOne;
        const char *afterTwo;
    };
    const Mode modes[] = {
        {"all recipes", 0, "3 Recipes", "4 Recipes", "5 Recipes"},
        {"favourites", 1, "1 Recipe", "2 Recipes", "3 Recipes"},
        {"deleted", 2, "1 Recipe", "2 Recipes", "3 Recipes"},
    };
    for (const Mode &m : modes) {
        SCOPED_TRACE(m.why);
        LastDisplayMode = m.mode;
        listAll();
        ASSERT_EQ(count(), m.listed);
        const int rows = CountGadgetItems(RecipeList);

        const QString pie = QString("Pie %1").arg(m.mode);
        addRecipe(pie);
        ASSERT_FALSE(WindowExists(RecipeFormWindow));
        EXPECT_EQ(CountGadgetItems(RecipeList), rows + 1);
        EXPECT_EQ(count(), m.afterOne);

        // The same recipe again is refused: no row, no change.
        addRecipe(pie);
        EXPECT_TRUE(FormIsOpen());
        EXPECT_EQ(BarLevel(), "Error");
        EXPECT_EQ(count(), m.afterOne);
        SetGadgetText(FormTitleField, QString("Tart %1").arg(m.mode));
        Save();
        ASSERT_FALSE(WindowExists(RecipeFormWindow));
        EXPECT_EQ(CountGadgetItems(RecipeList), rows + 2);
        EXPECT_EQ(count(), m.afterTwo);

        // Editing the new recipe appends nothing.
        SetGadgetState(RecipeList, rows + 1);
        Pump();
        ASSERT_TRUE(OpenEditForm());
        Save();
        EXPECT_EQ(count(), m.afterTwo);
    }

    // A count that could not be read is not made a number by an Add.
    struct Unknown {
        const char *why;
        QString message;
        QString shown;
    };
    const Unknown unknowns[] = {
        {"no count", "", ""},
        {"a negative count", "-1", "-1 "},
    };
    LastDisplayMode = 0;
    for (const Unknown &u : unknowns) {
        SCOPED_TRACE(u.why);
        SetInfoBarArea("Recipes", "", u.message, "");
        ASSERT_EQ(count(), u.shown);
        const int stored = StoredCount();
        addRecipe("Scone " + u.message);
        ASSERT_FALSE(WindowExists(RecipeFormWindow));
        EXPECT_EQ(StoredCount(), stored + 1);
        EXPECT_EQ(count(), u.shown);
    }
}

TEST_F(RecipeForm, AwkwardTextsAreStoredAndShownExactly)
{
    const QString title = "Mom's <b>pie</b>; -- it's' DROP TABLE Recipes;";
    const QString categories = "Pie's;--";
    const QString instructions = "Don't <i>stir</i>;\n-- then '); DELETE FROM Recipes; --";
    ASSERT_TRUE(OpenAddForm(2));
    SetGadgetText(FormTitleField, title);
    SetGadgetText(FormCategoriesField, categories);
    SetGadgetText(FormInstructionsEditor, instructions);
    FillIngredientRow(0, "1'", "<b>cup</b>", "it's; --milk");
    // The separators of the stored structure cannot be typed into a cell.
    FillIngredientRow(1, "1~2", "a|b", "salt | pepper ~ to taste");
    Save();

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

    ASSERT_TRUE(OpenEditForm());
    EXPECT_EQ(GetGadgetText(FormTitleField), title);
    EXPECT_EQ(GetGadgetText(FormCategoriesField), categories);
    EXPECT_EQ(GetGadgetText(FormInstructionsEditor), instructions);
    EXPECT_EQ(IngredientRows(),
              QStringList({"|1'|<b>cup</b>|it's; --milk", "|1-2|a/b|salt / pepper - to taste"}));
    Save();
    EXPECT_EQ(StoredRecipe("1").value(2), title);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), title);
}

TEST_F(RecipeForm, CellsAreEditedInPlace)
{
    ASSERT_TRUE(OpenAddForm(3));
    FillIngredientRow(0, "2", "cups", "flour");
    QTreeView *view = IngredientView();

    EXPECT_EQ(SetListIconEditable(FormIngredientList), 0); // editable already
    EXPECT_EQ(SetListIconEditable(FormTitleField), 0);     // no column list

    // A double click opens a box over exactly that cell, holding its text.
    const QRect cell = view->visualRect(Cell(0, 3));
    QWidget *viewport = view->viewport();
    DoubleClick(viewport, cell.center());
    QLineEdit *editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "flour");
    EXPECT_EQ(editor->geometry(), QRect(cell.x(), cell.y() - 2, cell.width(), cell.height() + 3));

    // Escape puts the old text back and leaves the form open.
    editor->setText("sugar");
    PressKey(editor, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 0, 3), "flour");
    EXPECT_TRUE(FormIsOpen());

    // Cleared and finished with Return, the cell is empty; Escape on an
    // empty cell keeps it empty.
    EditCell(0, 2, "");
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 0, 2), "");
    editor = StartCellEdit(0, 2);
    ASSERT_NE(editor, nullptr);
    editor->setText("x");
    PressKey(editor, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 0, 2), "");

    // The hidden first column never edits.
    EXPECT_EQ(StartCellEdit(0, 0), nullptr);
    EditListIconCell(FormIngredientList, 0, 0);
    EXPECT_EQ(OpenEditor(), nullptr);

    // A cell beyond the right edge comes into view before the box opens.
    view->header()->resizeSection(2, 900);
    Pump();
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
    AddLine();
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 1, 3), "eggs");
    EXPECT_EQ(CountGadgetItems(FormIngredientList), 4);

    // Delete takes the selected line; with none selected nothing changes.
    SetGadgetItemState(FormIngredientList, -1, 0);
    DeleteLine();
    EXPECT_EQ(CountGadgetItems(FormIngredientList), 4);
    SetGadgetState(FormIngredientList, 0);
    DeleteLine();
    EXPECT_EQ(IngredientRows(), QStringList({"|||eggs", "|||", "|||"}));

    SetGadgetText(FormTitleField, "Eggs");
    editor = StartCellEdit(0, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText("6");
    Save();
    EXPECT_EQ(StoredRecipe("1").value(6), "6~~eggs|~~|~~|");
}

TEST_F(RecipeForm, EditShowsTheStoredRecipeAndSavesItBack)
{
    ClearGadgetItems(RecipeList);

    const QString record =
        InsertRecipe({"1.0", "Ann", "it''s stew", "Main", "4", "Book", "2~cups~flour|~~Sauce|tail", "Stir.",
                      "gone.jpg", "2013-02-20", "0", "0"});
    ListAndSelect("it''s stew", "0", "0", record);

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
        Pump();
        Edit();
        EXPECT_FALSE(WindowExists(RecipeFormWindow));
        EXPECT_EQ(FormOpen, 0);
        EXPECT_EQ(BarLevel(), "Warning");
        EXPECT_EQ(Bar(), r.message);
        RemoveGadgetItem(RecipeList, row);
    }

    // A listed recipe that is not in the database is reported; the form
    // does not stay open to save empty fields over it.
    ListAndSelect("Vanished", "0", "0", "77");
    Edit();
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_EQ(BarLevel(), "Error");
    EXPECT_TRUE(Bar().startsWith("The database query failed. ")) << Bar().toStdString();
    RemoveGadgetItem(RecipeList, 1);

    SetGadgetState(RecipeList, 0);
    Pump();
    ASSERT_TRUE(OpenEditForm());
    EXPECT_EQ(GetGadgetText(FormTitleField), "it''s stew");
    EXPECT_EQ(IngredientRows(), QStringList({"|2|cups|flour", "|||Sauce"}));
    EXPECT_EQ(GetGadgetText(FormLastUpdateField), "20/02/2013");
    EXPECT_EQ(GetGadgetText(FormPictureName), "gone.jpg");
    EXPECT_EQ(GetGadgetState(FormPicture), GetImageHandle(MissingPictureImage));
    EXPECT_EQ(GetGadgetState(FormFavouriteIcon), GetImageHandle(NormalRecipeIcon));

    // Another window cannot open while the form is.
    Add();
    EXPECT_EQ(Bar(), "Another program window is still open, close that one first.");
    EXPECT_EQ(GetWindowTitle(RecipeFormWindow), "Edit old SkilletBinder entry   --   (Record number: 1)");

    // Favourite ticked: the row's icon follows, its hidden cell does not.
    qobject_cast<QCheckBox *>(GetGadgetHandle(FormFavouriteBox))->click();
    Pump();
    Save();
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    const QStringList stored = StoredRecipe(record);
    ASSERT_EQ(stored.size(), 13);
    EXPECT_EQ(stored[2], "it''s stew");
    EXPECT_EQ(stored[6], "2~cups~flour|~~Sauce|tail");
    EXPECT_EQ(stored[8], "gone.jpg");
    EXPECT_EQ(stored[9], "2013-02-20");
    EXPECT_EQ(stored[10], "1");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), "it''s stew");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 1), "0");
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(RecipeForm, DeleteTakesOneLineAndLeavesNoneSelected)
{
    ASSERT_TRUE(OpenAddForm(4));
    for (int i = 0; i < 4; ++i)
        EditCell(i, 3, QString::number(i));

    // A second press finds nothing selected.
    SetGadgetState(FormIngredientList, 1);
    DeleteLine();
    EXPECT_EQ(GetGadgetState(FormIngredientList), -1);
    DeleteLine();
    EXPECT_EQ(IngredientRows(), QStringList({"|||0", "|||2", "|||3"}));

    // A double click on the button, the last line selected, takes that one.
    SetGadgetState(FormIngredientList, 2);
    QWidget *button = GetGadgetHandle(FormDeleteIngredientButton);
    DoubleClick(button, QPointF(button->width() / 2.0, button->height() / 2.0));
    Pump();
    EXPECT_EQ(IngredientRows(), QStringList({"|||0", "|||2"}));
    EXPECT_EQ(GetGadgetState(FormIngredientList), -1);
}

// Editing a cell as a person does: a double click, keys typed, Tab.
TEST_F(RecipeForm, CellEditKeepsTheTextAndTabEndsIt)
{
    ASSERT_TRUE(OpenAddForm(2));
    FillIngredientRow(0, "2", "cups", "flour");
    FillIngredientRow(1, "1", "tsp", "salt");
    QTreeView *view = IngredientView();
    ActivateWindow(RecipeFormWindow);
    Pump();

    // Opened by a double click: nothing selected, the caret at the end, so
    // typing adds to the text.
    DoubleClick(view->viewport(), view->visualRect(Cell(0, 3)).center());
    Pump();
    QLineEdit *editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), 5);
    PressKey(editor, Qt::Key_S, {}, "s");
    EXPECT_EQ(editor->text(), "flours");

    // Tab keeps the text and opens no other cell.
    PressKey(editor, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(GetGadgetItemText(FormIngredientList, 0, 3), "flours");
    PressKey(view, Qt::Key_5, {}, "5");
    Pump();
    EXPECT_EQ(IngredientRows(), QStringList({"|2|cups|flours", "|1|tsp|salt"}));

    // Started by program, the cell opens the same way; Shift+Tab ends it too.
    EditListIconCell(FormIngredientList, 1, 2);
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), 3);
    PressKey(editor, Qt::Key_P, {}, "p");
    PressKey(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    Pump();
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(IngredientRows(), QStringList({"|2|cups|flours", "|1|tspp|salt"}));
}

// Opening a recipe and saving it untouched must not rewrite a byte of it,
// whatever an older database or another program left in its columns.
TEST_F(RecipeForm, OpenAndSaveUntouchedKeepsEveryColumn)
{
    ClearGadgetItems(RecipeList);

    struct Case {
        const char *why;
        QStringList twelve;
        QString shownDate;
    };
    const Case cases[] = {
        {"quote pairs", {"1''0", "O'Neil", "12'' pan 'n' it''s", "Mom''s,Pie's", "4''", "''", "1~12''~pan|",
                         "Don''t ''stir''.", "", "2013-02-20", "0", "0"}, "20/02/2013"},
        {"fourth fields and trailing text", {"", "", "Extras", "", "", "",
                         "2~cups~flour~sifted|1~~egg~~large|~~~|salt to taste", "", "", "2013-2-4", "1", "0"},
         "4/2/2013"},
        {"entries short of fields", {"", "", "Short entries", "", "", "", "flour|1~egg||~|", "", "", "", "0", "0"},
         ""},
        {"empty fields", {"", "", "Empty", "", "", "", "", "", "", "", "0", "0"}, ""},
        {"blanks kept", {" 1.0 ", "Ann ", "  Padded title  ", " Main , Side ", " 4", "Book ",
                         " 2 ~ cups ~flour |  ~~ |", "  Stir.\r\n\tWait.  \n", "", "2013-02-20", "0", "0"},
         "20/02/2013"},
        {"non-ASCII", {"½", "Zoë", "Crème brûlée ½ — 日本 🍮", "Desserts,Françaises", "２", "Café",
                       "½~tasse~crème fraîche|2~c.~sucre ✓|", "Cuire à 180 °C…\nServir.", "", "2013-02-20", "0",
                       "0"}, "20/02/2013"},
        {"lower case and markup", {"v", "o", "lower case pie", "<b>x</b>", "s", "&amp;",
                                   "1~cup~<i>milk</i>\nwarm|", "<p>Bake</p> & serve", "", "2013-02-20", "0", "0"},
         "20/02/2013"},
        {"date of an older database", {"", "", "Old date", "", "", "", "", "", "", "24/02/2013", "0", "0"},
         "24/02/2013"},
        {"date unreadable", {"", "", "Odd date", "", "", "", "", "", "", "last spring", "0", "0"}, "last spring"},
        {"missing picture", {"", "", "Pictured", "", "", "", "", "", "gone pic.jpg", "2013-02-20", "0", "0"},
         "20/02/2013"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString record = InsertRecipe(c.twelve);
        const QStringList before = StoredRecipe(record);
        ASSERT_EQ(before.size(), 13);
        ListAndSelect(c.twelve[2], c.twelve[10], "0", record);
        ASSERT_TRUE(OpenEditForm());
        EXPECT_EQ(GetGadgetText(FormTitleField), c.twelve[2]);
        EXPECT_EQ(GetGadgetText(FormLastUpdateField), c.shownDate);
        Save();
        EXPECT_FALSE(WindowExists(RecipeFormWindow)) << Bar().toStdString();
        const QStringList after = StoredRecipe(record);
        ASSERT_EQ(after.size(), 13);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(after[i], before[i]) << "column " << i;
    }

    // A changed line keeps its untouched cells as stored, "~" fields beyond
    // the third too; lines added or deleted change no other line; the text
    // after the last "|" stays. A date typed over one the form could not
    // read must be day/month/year.
    const QString record = InsertRecipe({"", "", "Changed", "", "", "",
                                         "2~cups~flour~sifted|1~~egg~~large|tail", "", "", "24/02/2013", "0", "0"});
    ListAndSelect("Changed", "0", "0", record);
    ASSERT_TRUE(OpenEditForm());
    EXPECT_EQ(IngredientRows(), QStringList({"|2|cups|flour~sifted", "|1||egg~~large"}));
    EditCell(1, 1, " 3 ");
    AddLine();
    EditCell(2, 3, "a~b");
    AddLine();
    SetGadgetState(FormIngredientList, 0);
    DeleteLine();
    SetGadgetText(FormLastUpdateField, "24-02-2013");
    Save();
    EXPECT_TRUE(FormIsOpen());
    EXPECT_EQ(BarLevel(), "Warning");
    SetGadgetText(FormLastUpdateField, "25/02/2013");
    Save();
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredRecipe(record).value(6), "3~~egg~~large|~~a-b|~~|tail");
    EXPECT_EQ(StoredRecipe(record).value(9), "2013-02-25");
}

TEST_F(RecipeForm, HelpOverTheFormLeavesItWorking)
{
    ClearGadgetItems(RecipeList);
    const QString first =
        InsertRecipe({"", "", "Bread", "", "", "", "", "Knead.", "", "2013-02-20", "0", "0"});
    const QString second =
        InsertRecipe({"", "", "Butter", "", "", "", "", "Churn.", "", "2013-02-20", "0", "0"});
    AddRecipeListRow(RecipeList, "Bread", "0", "0", first);
    ListAndSelect("Butter", "0", "0", second);

    ASSERT_TRUE(OpenEditForm());
    OpenHelpOverForm();
    CloseHelp();
    EXPECT_FALSE(WindowExists(HelpWindow));
    EXPECT_TRUE(FormIsOpen());
    EXPECT_EQ(FormTitle, "Edit old SkilletBinder entry");
    EXPECT_TRUE(IsWindowDisabled(MainWindow));

    SetGadgetText(FormTitleField, "Salted butter");
    Save();
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredRecipe(second).value(2), "Salted butter");
    EXPECT_EQ(StoredRecipe(first).value(2), "Bread");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 1, 0), "Salted butter");
    EXPECT_EQ(GetGadgetState(RecipeList), 1);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));

    // Adding, with help opened and closed in between.
    Add();
    SetGadgetText(FormTitleField, "Jam");
    OpenHelpOverForm();
    CloseHelp();
    Save();
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredCount(), 3);
    ASSERT_EQ(CountGadgetItems(RecipeList), 3);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 2, 0), "Jam");
    EXPECT_EQ(GetGadgetState(RecipeList), 2);

    // Saved while help is still open: the form saves and closes as ever;
    // help then closes alone.
    SetGadgetState(RecipeList, 0);
    Pump();
    ASSERT_TRUE(OpenEditForm());
    OpenHelpOverForm();
    SetGadgetText(FormTitleField, "Rye bread");
    Save();
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(StoredRecipe(first).value(2), "Rye bread");
    EXPECT_EQ(StoredCount(), 3);
    EXPECT_TRUE(WindowExists(HelpWindow));
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    CloseHelp();
    EXPECT_FALSE(WindowExists(HelpWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
}

} // namespace
