// Fields far longer than any recipe's: one already stored is shown cut,
// with a word that it was cut, and can still be edited; the form, the
// import and the transfer refuse to store one.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Database/OutsideConnection.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using TestSupport::OutsideConnection;
using TestSupport::ProgramRun;

namespace {

constexpr int EditShortcut = 326;    // Ctrl+E
constexpr int CopyShortcut = 324;    // Ctrl+C
constexpr int PrintShortcut = 329;   // Ctrl+P
constexpr int PrintEscape = 353;
constexpr int TransferCommand = 333; // Ctrl+R
constexpr int MealMasterPattern = 3;
constexpr qsizetype Over = MaximumFieldLength + 1000;

QString Level()
{
    return GetGadgetText(InfoBarLevelLabel);
}

QString Message()
{
    return GetGadgetText(InfoBarMessageLabel);
}

// SQL for a text of n characters: the letter and a blank, again and again.
QString Repeated(qsizetype n, char letter)
{
    return QString("replace(hex(zeroblob(%1)), '00', '%2 ')").arg(n / 2).arg(QChar(letter));
}

QString Words(qsizetype n, char letter)
{
    return QString(letter + QString(" ")).repeated(n / 2);
}

QString CutNote(const QString &record, const QString &how = "shown cut")
{
    return "Recipe: " + record + " has a field longer than " + FormatInteger(MaximumFieldLength) +
           " characters: it is " + how + ".";
}

TEST(LongField, AStoredOneIsShownCutAndCanBeEditedShorter)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase,
                                  "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions, Favourite, "
                                  "Deleted) VALUES(" + Repeated(Over, 'T') + ", '', '1~c~rice|', " +
                                      Repeated(3 * MaximumFieldLength, 'x') + ", '0', '0')"));
    FindRecipes(0);
    run.Pump();

    // The list row holds a line's worth of the title, marked as cut.
    ASSERT_EQ(CountGadgetItems(RecipeList), 1);
    const QString row = GetGadgetItemText(RecipeList, 0, 0);
    EXPECT_LT(row.size(), 2000);
    EXPECT_TRUE(row.startsWith("T T T"));
    EXPECT_TRUE(row.endsWith(QChar(0x2026)));
    EXPECT_EQ(GetGadgetText(InstructionsEditor), Words(MaximumFieldLength, 'x'));
    EXPECT_EQ(GetGadgetText(TitleField).size(), MaximumFieldLength);
    EXPECT_EQ(Level(), "Warning");
    EXPECT_EQ(Message(), CutNote("1") + " Edit the recipe to keep it shorter, or delete it.");

    // Copied and printed cut, and said so: neither claims the whole recipe.
    QGuiApplication::clipboard()->setText("before");
    run.Send(MenuEvent, MainWindow, 0, CopyShortcut);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("Instructions:     " + Words(MaximumFieldLength, 'x') + "\r\n"));
    EXPECT_FALSE(copied.contains(Words(MaximumFieldLength + 2, 'x')));
    EXPECT_EQ(Level(), "Warning");
    EXPECT_EQ(Message(), CutNote("1", "copied cut to the clipboard"));
    run.Send(MenuEvent, MainWindow, 0, PrintShortcut);
    ASSERT_TRUE(WindowExists(PrintWindow));
    EXPECT_EQ(Level(), "Warning");
    EXPECT_EQ(Message(), CutNote("1", "printed cut"));
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(RecipePrintFile)).contains(Words(MaximumFieldLength, 'x')));
    run.Send(MenuEvent, PrintWindow, 0, PrintEscape);
    ASSERT_FALSE(WindowExists(PrintWindow));

    // The form shows it cut too, and saves what it shows.
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(GetGadgetText(FormInstructionsEditor).size(), MaximumFieldLength);
    EXPECT_EQ(Level(), "Warning");
    EXPECT_EQ(Message(), CutNote("1") + " Saving the form stores it as shown.");
    SetGadgetText(FormTitleField, "Rice");
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_FALSE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(CountRecords("SELECT length(Instructions) FROM Recipes"), QString::number(MaximumFieldLength));
    EXPECT_EQ(CountRecords("SELECT Title FROM Recipes"), "Rice");
}

TEST(LongField, TheFormRefusesOne)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions, "
                                                  "Favourite, Deleted) VALUES('Rice', '', '', 'Boil.', '0', '0')"));
    FindRecipes(0);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(WindowExists(RecipeFormWindow));
    SetGadgetText(FormInstructionsEditor, Words(MaximumFieldLength + 2, 'y'));
    run.Send(GadgetEvent, RecipeFormWindow, FormSaveButton);
    EXPECT_TRUE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(Level(), "Warning");
    EXPECT_EQ(Message(), "The Instructions of this recipe is longer than " + FormatInteger(MaximumFieldLength) +
                             " characters: shorten it to save the recipe.");
    EXPECT_EQ(CountRecords("SELECT Instructions FROM Recipes"), "Boil.");
}

TEST(LongField, TheImportSkipsTheRecipeAsDamaged)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QByteArray head = "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: ";
    const QByteArray rest = "\r\n Categories: Soups\r\n      Yield: 2 servings\r\n\r\n      1 c  water\r\n\r\n";
    QByteArray huge;
    for (qsizetype n = 0; n < 2 * Over; n += 100)
        huge += "  " + QByteArray("z ").repeated(48) + "z\r\n";
    TestSupport::WriteBytes(run.folder.File("soups.mmf"), head + "Huge Soup" + rest + huge + "MMMMM\r\n" + head +
                                                              "Pea Soup" + rest + "  Heat.\r\nMMMMM\r\n");
    const ImportFileResult result = ImportRecipeFile(run.folder.File("soups.mmf"), MealMasterPattern);
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_FALSE(ImportFileReadCleanly(result));
    EXPECT_EQ(CountRecords("SELECT group_concat(Title) FROM Recipes"), "Pea Soup");
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile))
                    .contains("The recipe \"Huge Soup\" was skipped as damaged: its Instructions is longer than"));
}

TEST(LongField, TheTransferCountsTheRecipeAsFailed)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString file = run.folder.File("Database/other.sqlite");
    {
        OutsideConnection other(file, true);
        ASSERT_TRUE(other.Run("CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, "
                              "Serves TEXT, Source TEXT, Ingredients TEXT, Instructions TEXT, PictureName TEXT, "
                              "LastUpdate TEXT, Favourite TEXT, Deleted TEXT, Record INTEGER PRIMARY KEY)"));
        ASSERT_TRUE(other.Run("INSERT INTO Recipes VALUES('v1.40b', 'Ann', 'Huge Soup', '', '', '', '', " +
                              Repeated(Over, 'z') + ", '', '2012-05-01', '0', '0', 1)"));
        ASSERT_TRUE(other.Run("INSERT INTO Recipes VALUES('v1.40b', 'Ann', 'Pea Soup', '', '', '', '', 'Heat.', '', "
                              "'2012-05-01', '0', '0', 2)"));
    }
    run.Send(MenuEvent, MainWindow, 0, TransferCommand);
    ASSERT_TRUE(WindowExists(TransferWindow));
    run.dialogs.files = {{{file}, 0}};
    run.Send(GadgetEvent, TransferWindow, TransferOpenButton, 0, EventTypeLeftClick);
    ASSERT_EQ(CountGadgetItems(TransferList), 2);
    for (int row = 0; row < 2; ++row)
        SetGadgetItemState(TransferList, row, ItemStateChecked);
    run.Send(GadgetEvent, TransferWindow, TransferCopyButton, 0, EventTypeLeftClick);
    EXPECT_EQ(CountRecords("SELECT group_concat(Title) FROM main.Recipes"), "Pea Soup");
    EXPECT_EQ(Message(), "Transferred 1 recipes, duplicates skipped 0, no longer in the other database 0, failed 1.");
}

} // namespace
