// A title is one line: typed, pasted or imported with line breaks it is
// stored with blanks, and a list row's hidden record number is never taken
// from the title's text, even for a title stored with line breaks earlier.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

constexpr int EditShortcut = 326; // Ctrl+E
constexpr int AddShortcut = 323;  // Ctrl+A
constexpr int MasterCook2Pattern = 2;

QString RecordOf(const QString &title)
{
    QString record;
    if (RunDatabaseQueryWithValues(RecipeDatabase, "SELECT Record FROM Recipes WHERE Title = ?", {title})) {
        if (FetchNextRow(RecipeDatabase))
            record = GetColumnText(RecipeDatabase, 0);
        EndDatabaseQuery(RecipeDatabase);
    }
    return record;
}

int RowOfRecord(const QString &record)
{
    for (int row = 0; row < CountGadgetItems(RecipeList); ++row)
        if (GetGadgetItemText(RecipeList, row, RecordColumn) == record)
            return row;
    return -1;
}

// Selects the row of the record and opens the recipe form on it; the title
// the form shows.
QString EditRow(ProgramRun &run, int row)
{
    SetGadgetState(RecipeList, row);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    if (!WindowExists(RecipeFormWindow))
        return "(no form)";
    const QString title = GetGadgetText(FormTitleField);
    CloseMyWindow(RecipeFormWindow);
    run.Pump();
    return title;
}

void Reload(ProgramRun &run)
{
    StartRecipeListLoad();
    WaitForRecipeListLoad();
    run.Pump();
}

TEST(TitleOneLine, OneLineTextTurnsEveryLineBreakIntoOneBlank)
{
    EXPECT_EQ(OneLineText("a\nb\r\nc\rd"), "a b c d");
    EXPECT_EQ(OneLineText(QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c\vd\fe" + QChar(0x85) + "f"),
              "a b c d e f");
    EXPECT_EQ(OneLineText("\n\r\n"), "  ");
    EXPECT_EQ(OneLineText("plain\ttext"), "plain\ttext");
}

TEST(TitleOneLine, ImportedTitleWithLineBreaksIsStoredOnOneLineAndEditsItsOwnRecipe)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString path = run.folder.File("crafted.mx2");
    ASSERT_TRUE(TestSupport::WriteBytes(path, TestSupport::ReadFixture("import/mastercook2/title-with-line-break.mx2")));
    const ImportFileResult r = ImportRecipeFile(path, MasterCook2Pattern);
    EXPECT_EQ(r.stored, 2);
    const QString victim = RecordOf("Victim");
    const QString crafted = RecordOf("Aa 0 0 1");
    ASSERT_FALSE(victim.isEmpty());
    ASSERT_FALSE(crafted.isEmpty());

    // The rows the import appends, then the rows of a fresh load.
    for (const bool reloaded : {false, true}) {
        SCOPED_TRACE(reloaded ? "loaded list" : "rows appended by the import");
        if (reloaded)
            Reload(run);
        const int row = RowOfRecord(crafted);
        ASSERT_GE(row, 0);
        EXPECT_EQ(GetGadgetItemText(RecipeList, row, 0), "Aa 0 0 1");
        EXPECT_EQ(EditRow(run, row), "Aa 0 0 1");
    }
}

TEST(TitleOneLine, TitleStoredWithLineBreaksStillListsItsOwnRecord)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    // A database written before titles were kept on one line.
    const QStringList titles = {"Victim", "Aa\n0\n1\n1", "Bb\r\n0\r\n0\r\n1"};
    for (const QString &title : titles)
        ASSERT_TRUE(RunDatabaseUpdateWithValues(
            RecipeDatabase,
            "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
            "PictureName, LastUpdate, Favourite, Deleted) VALUES('1', 'Ann', ?, '', '', '', '', '', '', "
            "'2013-02-24', '0', '0')",
            {title}));
    Reload(run);
    ASSERT_EQ(CountGadgetItems(RecipeList), 3);
    for (const QString &title : titles.mid(1)) {
        SCOPED_TRACE(title.toStdString());
        const QString record = RecordOf(title);
        const int row = RowOfRecord(record);
        ASSERT_GE(row, 0);
        EXPECT_EQ(GetGadgetItemText(RecipeList, row, 0), OneLineText(title));
        EXPECT_EQ(GetGadgetItemText(RecipeList, row, 1), "0");
        EXPECT_EQ(GetGadgetItemText(RecipeList, row, 2), "0");
        EXPECT_EQ(GetGadgetItemValue(RecipeList, row), 0); // not taken for a deleted recipe
        EXPECT_EQ(EditRow(run, row), title);
    }
}

TEST(TitleOneLine, PastedTitleIsSavedOnOneLine)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, AddShortcut);
    ASSERT_TRUE(WindowExists(RecipeFormWindow));
    SetGadgetText(FormTitleField, "  Lemon\r\nRice\nfor 4\n");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    ASSERT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(CountRecords("SELECT Title FROM Recipes"), "Lemon Rice for 4");
    const int row = RowOfRecord(RecordOf("Lemon Rice for 4"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(GetGadgetItemText(RecipeList, row, 0), "Lemon Rice for 4");
}

} // namespace
