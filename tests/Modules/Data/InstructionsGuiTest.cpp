// The instructions editor: opening it on the selected recipe, loading a
// text file into it and saving, run through the whole program.
#include "FileTargets.h"
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Threads.h"
#include "Toolkit/Windows.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;
using TestSupport::WriteBytes;

namespace {

constexpr int EditInstructionsShortcut = 327; // Ctrl+I
constexpr int EditInstructionsMenuItem = 15;

QString Insert(const QString &title, const QString &instructions, const QString &deleted = "0")
{
    EXPECT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES('', '', ?, '', '', '', '', ?, '', '2013-02-24', "
        "'0', ?)",
        {title, instructions, deleted}))
        << GetDatabaseError().toStdString();
    return GetLastInsertRowId(RecipeDatabase);
}

QString Column(const QString &column, const QString &record)
{
    QString value = "<none>";
    if (RunDatabaseQueryWithValues(RecipeDatabase, "SELECT " + column + " FROM Recipes WHERE Record = ?",
                                   {record})) {
        if (FetchNextRow(RecipeDatabase))
            value = GetColumnText(RecipeDatabase, 0);
        EndDatabaseQuery(RecipeDatabase);
    }
    return value;
}

// Lists every recipe: titles starting with nothing.
void LoadList(ProgramRun &run)
{
    SetGadgetState(QuickSearchType, 7);
    SetGadgetText(QuickSearchText, QString());
    run.Send(MenuEvent, MainWindow, 0, QuickSearchShortcut);
    do {
        WaitForRecipeListLoad();
        run.Pump();
    } while (RecipeListLoadRunning());
}

int RowOf(const QString &title)
{
    for (int r = 0; r < CountGadgetItems(RecipeList); ++r)
        if (GetGadgetItemText(RecipeList, r, 0) == title)
            return r;
    return -1;
}

// Selects the recipe (the main window shows it) and opens the editor.
void OpenEditorOn(ProgramRun &run, const QString &title)
{
    SetGadgetState(RecipeList, RowOf(title));
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, EditInstructionsShortcut);
}

void Press(ProgramRun &run, int button)
{
    run.Send(GadgetEvent, InstructionsWindow, button, 0, EventTypeLeftClick);
}

QString InfoLevel()
{
    return GetGadgetText(InfoBarLevelLabel);
}

QString InfoText()
{
    return GetGadgetText(InfoBarMessageLabel);
}

class Instructions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run.started, 1);
        cake = Insert("Cake", "Mix well.\nBake.");
        soup = Insert("Soup", "");
        removed = Insert("Removed", "Old text", "1");
        LoadList(run);
    }

    ProgramRun run;
    QString cake, soup, removed;
};

TEST_F(Instructions, EditAndSaveStoresTrimmedTextAndShowsIt)
{
    QString stored = "Mix well.\nBake.";
    for (int messageSave : {0, 1}) {
        SCOPED_TRACE(messageSave);
        MessageSave = messageSave;
        run.dialogs.shown.clear();
        OpenEditorOn(run, "Cake");

        ASSERT_TRUE(WindowExists(InstructionsWindow));
        EXPECT_EQ(FormOpen, 1);
        EXPECT_TRUE(IsWindowDisabled(MainWindow));
        EXPECT_EQ(GetWindowTitle(InstructionsWindow), "Edit SkilletBinder recipe instructions");
        EXPECT_EQ(InfoText(), "Edit SkilletBinder recipe instructions");
        EXPECT_EQ(CurrentRecord, cake);
        EXPECT_EQ(GetGadgetText(InstructionsEdit), GetGadgetText(InstructionsEditor));
        EXPECT_EQ(GetGadgetText(InstructionsEdit), stored);

        const QString typed = messageSave ? "Stir; don't boil." : "  Don't stir;\nbake 20'.  ";
        SetGadgetText(InstructionsEdit, typed);
        Press(run, InstructionsSaveButton);

        EXPECT_EQ(Column("Instructions", cake), typed.trimmed());
        EXPECT_EQ(Column("LastUpdate", cake), "2013-02-24");
        EXPECT_EQ(Column("Instructions", soup), "");
        EXPECT_FALSE(WindowExists(InstructionsWindow));
        EXPECT_EQ(FormOpen, 0);
        EXPECT_FALSE(IsWindowDisabled(MainWindow));
        EXPECT_EQ(GetGadgetState(RecipeList), RowOf("Cake"));
        if (messageSave) {
            ASSERT_EQ(run.dialogs.shown.size(), 1);
            EXPECT_EQ(run.dialogs.shown[0].title, "Changed instructions for: " + cake);
            EXPECT_EQ(run.dialogs.shown[0].text, "saved to the database.");
            EXPECT_EQ(run.dialogs.shown[0].flags, 64);
        } else {
            EXPECT_TRUE(run.dialogs.shown.isEmpty());
        }
        // The display shows the stored text.
        stored = typed.trimmed();
        EXPECT_EQ(GetGadgetText(InstructionsEditor), stored);
    }

    // Empty instructions open empty and save empty; the menu item opens too.
    SetGadgetState(RecipeList, RowOf("Soup"));
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, EditInstructionsMenuItem);
    ASSERT_TRUE(WindowExists(InstructionsWindow));
    EXPECT_EQ(GetGadgetText(InstructionsEdit), "");
    Press(run, InstructionsSaveButton);
    EXPECT_EQ(Column("Instructions", soup), "");
    EXPECT_FALSE(WindowExists(InstructionsWindow));
}

TEST_F(Instructions, RefusalsAndExitStoreNothing)
{
    struct Case {
        const char *title; // nullptr: no row selected
        bool otherWindowOpen;
        const char *message;
    };
    const Case cases[] = {
        {nullptr, false, "There was no current line selected."},
        {"Removed", false, "Cannot edit a deleted recipe's instructions, recover it first."},
        {"Cake", true, "Another program window is still open, close that one first."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        SetGadgetState(RecipeList, c.title ? RowOf(c.title) : -1);
        run.Pump();
        if (c.otherWindowOpen) {
            ASSERT_TRUE(OpenOwnedWindow(FindWindow, 0, 0, 100, 100, QString(), 0, GetWindowHandle(MainWindow)));
            SecondaryWindowOpened(FindWindow, "Advanced find");
            CurrentRecord = "other";
        }
        run.Send(MenuEvent, MainWindow, 0, EditInstructionsShortcut);
        EXPECT_FALSE(WindowExists(InstructionsWindow));
        EXPECT_EQ(InfoLevel(), "Warning");
        EXPECT_EQ(InfoText(), c.message);
    }
    // The open window's record is not taken over.
    EXPECT_EQ(CurrentRecord, "other");
    CloseMyWindow(FindWindow);

    // Exit, Escape and the close box leave the database alone.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        OpenEditorOn(run, "Cake");
        ASSERT_TRUE(WindowExists(InstructionsWindow));
        SetGadgetText(InstructionsEdit, "Thrown away");
        if (way == 0)
            Press(run, InstructionsExitButton);
        else if (way == 1)
            run.Send(MenuEvent, InstructionsWindow, 0, 352);
        else
            run.Send(CloseWindowEvent, InstructionsWindow);
        EXPECT_FALSE(WindowExists(InstructionsWindow));
        EXPECT_EQ(FormOpen, 0);
        EXPECT_EQ(Column("Instructions", cake), "Mix well.\nBake.");
        EXPECT_EQ(GetGadgetText(InstructionsEditor), "Mix well.\nBake.");
    }
}

TEST_F(Instructions, LoadDecodesEachLineAndStoresNothing)
{
    // Windows-1252 with CR LF, and its UTF-8 twin with LF and a byte-order
    // mark; both start with a blank line.
    const QString ansi = run.folder.File("ansi.txt");
    const QString utf8 = run.folder.File("utf8.txt");
    const QString mixed = run.folder.File("mixed.txt");
    const QString empty = run.folder.File("empty.txt");
    ASSERT_TRUE(WriteBytes(ansi, "\r\nCr\xE8me br\xFBl\xE9" "e \x80 5\r\nHeat to 80\xB0" "C\r\n"));
    ASSERT_TRUE(WriteBytes(utf8, "\xEF\xBB\xBF\nCr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x82\xAC 5\nHeat to 80\xC2\xB0" "C"));
    ASSERT_TRUE(WriteBytes(mixed, "Cr\xC3\xA8me\r\nbr\xFBl\xE9" "e\n"));
    ASSERT_TRUE(WriteBytes(empty, ""));
    const QString expected = QString::fromUtf8("\nCrème brûlée € 5\nHeat to 80°C");

    OpenEditorOn(run, "Cake");
    for (const QString &file : {ansi, utf8}) {
        SCOPED_TRACE(file.toStdString());
        SetGadgetText(InstructionsEdit, "before");
        run.dialogs.files.append({{file}, 0});
        Press(run, InstructionsLoadButton);
        EXPECT_EQ(GetGadgetText(InstructionsEdit), expected);
    }
    ASSERT_FALSE(run.dialogs.shown.isEmpty());
    EXPECT_EQ(run.dialogs.shown.last().title, "Load instructions from");
    EXPECT_EQ(run.dialogs.shown.last().text, "Text (*.txt)|*.txt");

    run.dialogs.files.append({{mixed}, 0});
    Press(run, InstructionsLoadButton);
    EXPECT_EQ(GetGadgetText(InstructionsEdit), QString::fromUtf8("Crème\nbrûlée"));

    run.dialogs.files.append({{empty}, 0});
    Press(run, InstructionsLoadButton);
    EXPECT_EQ(GetGadgetText(InstructionsEdit), "");

    // Cancelled, and a file that cannot be opened: the editor keeps its text.
    SetGadgetText(InstructionsEdit, "kept");
    Press(run, InstructionsLoadButton);
    EXPECT_EQ(InfoLevel(), "Information");
    EXPECT_EQ(InfoText(), "Nothing to do, user camcelled the file load process.");
    run.dialogs.files.append({{run.folder.File("missing.txt")}, 0});
    Press(run, InstructionsLoadButton);
    EXPECT_EQ(InfoLevel(), "Error");
    EXPECT_EQ(InfoText(), "Selected instruction file was not able to be opened.");
    EXPECT_EQ(GetGadgetText(InstructionsEdit), "kept");

    EXPECT_TRUE(WindowExists(InstructionsWindow));
    EXPECT_EQ(Column("Instructions", cake), "Mix well.\nBake.");
}

// Load reads only a plain file, and no more than the instructions may hold:
// a pipe, a device (/dev/zero, which never ends), a socket or a folder is
// refused at once with its reason; a file longer than the field is refused
// at Load with its size, not first shown and then refused at Save. The
// kind is asserted first, so a missing check fails rather than hangs.
TEST_F(Instructions, LoadReadsOnlyPlainFilesThatFit)
{
    OpenEditorOn(run, "Cake");
    const auto load = [&](const QString &path) {
        SetGadgetText(InstructionsEdit, "kept");
        run.dialogs.files.append({{path}, 0});
        Press(run, InstructionsLoadButton);
        EXPECT_EQ(GetGadgetText(InstructionsEdit), "kept");
        EXPECT_EQ(InfoLevel(), "Error");
    };
    TestSupport::ForEachReadTarget("steps.txt", [&](const TestSupport::ReadTarget &t, const TestSupport::ScratchFolder &,
                                                    const QString &path) {
        load(path);
        EXPECT_EQ(InfoText(), "Selected instruction file was not able to be opened: " + path + ". " + t.refusal + ".");
    });

    const QString limit = QString::number(MaximumFieldLength);
    const QString tooLong = ", longer than the " + limit + " characters the instructions may hold.";
    // Far too long to fit in any encoding: not read at all (and sparse).
    const QString huge = run.folder.File("huge.txt");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(25'000'000));
    }
    load(huge);
    EXPECT_EQ(InfoText(), "Selected instruction file was not loaded: " + huge + ". It is 25000000 bytes" + tooLong);

    // One character over, measured as Save measures (blanks at the ends
    // are not stored, so they do not count); exactly the limit loads.
    const QString over = run.folder.File("over.txt");
    ASSERT_TRUE(WriteBytes(over, "  " + QByteArray(MaximumFieldLength + 1, 'x') + "  \r\n"));
    load(over);
    EXPECT_EQ(InfoText(), "Selected instruction file was not loaded: " + over + ". It is " +
                              QString::number(MaximumFieldLength + 1) + " characters" + tooLong);
    const QString fits = run.folder.File("fits.txt");
    ASSERT_TRUE(WriteBytes(fits, QByteArray(MaximumFieldLength / 2, 'x') + "\r\n" +
                                     QByteArray(MaximumFieldLength / 2 - 1, 'y') + "\r\n"));
    run.dialogs.files.append({{fits}, 0});
    Press(run, InstructionsLoadButton);
    EXPECT_EQ(GetGadgetText(InstructionsEdit).size(), MaximumFieldLength);
    EXPECT_TRUE(WindowExists(InstructionsWindow));
    EXPECT_EQ(Column("Instructions", cake), "Mix well.\nBake.");
}

TEST_F(Instructions, FailedSaveKeepsTheEditorOpenWithItsText)
{
    // The database changes under the open editor; saving fails, says so and
    // keeps the editor with the user's text.
    auto failedSave = [this](const QString &sql, const QString &message) {
        SCOPED_TRACE(sql.toStdString());
        OpenEditorOn(run, "Cake");
        ASSERT_TRUE(WindowExists(InstructionsWindow));
        SetGadgetText(InstructionsEdit, "Precious new text");
        ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, sql));
        MessageSave = 1;
        run.dialogs.shown.clear();
        Press(run, InstructionsSaveButton);

        EXPECT_EQ(InfoLevel(), "Error");
        EXPECT_EQ(InfoText(), message);
        EXPECT_TRUE(run.dialogs.shown.isEmpty());
        EXPECT_TRUE(WindowExists(InstructionsWindow));
        EXPECT_EQ(FormOpen, 1);
        EXPECT_EQ(CurrentRecord, cake);
        EXPECT_EQ(GetGadgetText(InstructionsEdit), "Precious new text");
        EXPECT_EQ(GetGadgetText(InstructionsEditor), "Mix well.\nBake.");

        // The user can still leave.
        Press(run, InstructionsExitButton);
        EXPECT_FALSE(WindowExists(InstructionsWindow));
    };

    failedSave("DELETE FROM Recipes WHERE Title = 'Cake'",
               "The database query failed. Recipe " + cake + " is no longer in the database.");
    EXPECT_EQ(Column("Title", cake), "<none>"); // not brought back by the save

    cake = Insert("Cake", "Mix well.\nBake.");
    LoadList(run);
    // The text would make the recipe another's exact duplicate: said in words.
    failedSave("INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
               "PictureName, LastUpdate, Favourite, Deleted) "
               "VALUES('', '', 'Cake', '', '', '', '', 'Precious new text', '', '', '0', '0')",
               "This recipe is already in the collection: another recipe has the same title, categories, "
               "ingredients and instructions.");
    EXPECT_EQ(Column("Instructions", cake), "Mix well.\nBake.");
    failedSave("DROP TABLE Recipes", "The database query failed. no such table: Recipes");
}

} // namespace
