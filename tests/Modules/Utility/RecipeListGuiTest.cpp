// The recipe list of the main window and the recipe shown beside it, run
// through the whole program in a scratch folder.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Threads.h"
#include "Toolkit/Windows.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QThread>
#include <QTreeView>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

struct TestRecipe {
    QString title;
    QString favourite = "0";
    QString deleted = "0";
    QString ingredients;
    QString instructions;
    QString picture;
    QString categories;
};

void Insert(const TestRecipe &r)
{
    ASSERT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"1.0", "Ann", r.title, r.categories, "4", "Book", r.ingredients, r.instructions, r.picture, "24/02/2013",
         r.favourite, r.deleted}))
        << GetDatabaseError().toStdString();
}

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

// Applies every load and dispatches what follows, until all is quiet.
void Settle(ProgramRun &run)
{
    do {
        WaitForRecipeListLoad();
        run.Pump();
    } while (RecipeListLoadRunning());
}

// Asks for a load as the Return key does, without applying anything.
void Request()
{
    PostEvent(MenuEvent, MainWindow, 0, QuickSearchShortcut);
    while (const int event = PollEvent())
        Dispatch(event);
}

void Search(ProgramRun &run, int type, const QString &text)
{
    SetGadgetState(QuickSearchType, type);
    SetGadgetText(QuickSearchText, text);
    run.Send(MenuEvent, MainWindow, 0, QuickSearchShortcut);
    Settle(run);
}

QStringList ListColumn(int gadget, int column)
{
    QStringList cells;
    for (int r = 0; r < CountGadgetItems(gadget); ++r)
        cells << GetGadgetItemText(gadget, r, column);
    return cells;
}

QStringList IngredientRows()
{
    QStringList rows;
    for (int r = 0; r < CountGadgetItems(IngredientList); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << GetGadgetItemText(IngredientList, r, c);
        rows << cells.join('|');
    }
    return rows;
}

QModelIndex ListRow(int row, int column = 0)
{
    auto *list = qobject_cast<QTreeView *>(GetGadgetHandle(RecipeList));
    return list ? list->model()->index(row, column) : QModelIndex();
}

QImage Normalised(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Which of the three recipe icons the row shows; 0 for none of them.
int IconOfRow(int row)
{
    const QModelIndex item = ListRow(row);
    if (!item.isValid())
        return 0;
    const QImage shown = Normalised(qvariant_cast<QIcon>(item.data(Qt::DecorationRole)).pixmap(16, 16).toImage());
    for (int n : {NormalRecipeIcon, FavouriteRecipeIcon, DeletedRecipeIcon})
        if (const QImage *image = GetImage(GetImageHandle(n)); image && shown == Normalised(*image))
            return n;
    return 0;
}

int BackgroundOfRow(int row, int column = 0)
{
    const QModelIndex item = ListRow(row, column);
    if (!item.isValid())
        return -1;
    const QColor c = qvariant_cast<QBrush>(item.data(Qt::BackgroundRole)).color();
    return MakeColour(c.red(), c.green(), c.blue());
}

QSize ShownPictureSize()
{
    auto *label = qobject_cast<QLabel *>(GetGadgetHandle(RecipePicture));
    return label ? label->pixmap().size() : QSize();
}

bool IsSortedCaseSensitive(const QStringList &titles)
{
    for (int i = 1; i < titles.size(); ++i)
        if (QString::compare(titles[i - 1], titles[i], Qt::CaseSensitive) > 0)
            return false;
    return true;
}

class RecipeListLoad : public ::testing::Test {};

TEST_F(RecipeListLoad, RowsCarryTitleFlagsIconValueAndAlternatingColours)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Settle(run);
    for (const int n : {FavouriteRecipeIcon, DeletedRecipeIcon})
        ASSERT_NE(Normalised(*GetImage(NormalRecipeIcon)), Normalised(*GetImage(n)));

    Insert({"Plain soup"});
    Insert({"Favourite cake", "1", "0"});
    Insert({"Deleted stew", "0", "1"});
    Insert({"Deleted favourite", "1", "1"});
    Insert({"Mom''s pie"});
    Insert({"Odd flags", "2", "0"});

    SetGadgetState(QuickSearchType, 0);
    SetGadgetText(QuickSearchText, QString());
    RowColourToggle = 1;
    Request();
    WaitForRecipeListLoad(); // applied, but the selection's display not yet run

    // The statement and the count; the first row is selected.
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "SELECT * FROM Recipes WHERE Title  LIKE '%%' ORDER BY Title ASC LIMIT 500");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "6 Recipes");
    EXPECT_EQ(GetGadgetState(RecipeList), 0);
    EXPECT_EQ(GetGadgetItemState(RecipeList, 0), ItemStateSelected);

    const QStringList titles = {"Deleted favourite", "Deleted stew", "Favourite cake", "Mom's pie", "Odd flags",
                                "Plain soup"};
    EXPECT_EQ(ListColumn(RecipeList, 0), titles);
    EXPECT_EQ(ListColumn(RecipeList, 1), QStringList({"1", "0", "1", "0", "2", "0"}));
    EXPECT_EQ(ListColumn(RecipeList, 2), QStringList({"1", "1", "0", "0", "0", "0"}));
    EXPECT_EQ(GetGadgetItemText(RecipeList, 3, RecordColumn), RecordOf("Mom''s pie"));

    const int icons[] = {DeletedRecipeIcon, DeletedRecipeIcon, FavouriteRecipeIcon,
                         NormalRecipeIcon,  NormalRecipeIcon,  NormalRecipeIcon};
    const int values[] = {1, 1, 0, 0, 0, 0};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(IconOfRow(r), icons[r]) << r;
        EXPECT_EQ(GetGadgetItemValue(RecipeList, r), values[r]) << r;
        // The toggle was 1, so the first row takes 0xD4D4D4; every column.
        const int colour = r % 2 == 0 ? 0xD4D4D4 : 0xC1C1C1;
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(BackgroundOfRow(r, c), colour) << r << "/" << c;
    }

    // The selection's change event shows the first recipe.
    run.Pump();
    EXPECT_EQ(GetGadgetText(TitleField), "Deleted favourite");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Recipe: " + RecordOf("Deleted favourite") + ", Title: Deleted favourite");

    // Six rows leave the toggle where it was: the next load starts with the
    // same colour; five rows flip it.
    Search(run, 0, QString());
    EXPECT_EQ(BackgroundOfRow(0), 0xD4D4D4);
    Search(run, 0, "o");
    ASSERT_EQ(CountGadgetItems(RecipeList), 5);
    Search(run, 0, "o");
    EXPECT_EQ(BackgroundOfRow(0), 0xC1C1C1);
    EXPECT_EQ(BackgroundOfRow(4), 0xC1C1C1);
}

TEST_F(RecipeListLoad, EveryQuickSearchTypeSelectsItsRows)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    for (const char *title : {"Pineapple", "Apple pie", "Cherry tart", "Apple", "Banana bread"})
        Insert({title});

    const struct {
        int type;
        const char *text;
        QStringList titles;
    } cases[] = {
        {0, "apple", {"Apple", "Apple pie", "Pineapple"}},
        {1, "Apple", {"Apple"}},
        {2, "Apple", {"Apple pie", "Banana bread", "Cherry tart", "Pineapple"}},
        {3, "Banana bread", {"Cherry tart", "Pineapple"}},
        {4, "Banana bread", {"Banana bread", "Cherry tart", "Pineapple"}},
        {5, "Banana bread", {"Apple", "Apple pie"}},
        {6, "Banana bread", {"Apple", "Apple pie", "Banana bread"}},
        {7, "Apple", {"Apple", "Apple pie"}},
        {8, "apple", {"Apple", "Pineapple"}},
        // After the first load an empty text is compared too.
        {0, "", {"Apple", "Apple pie", "Banana bread", "Cherry tart", "Pineapple"}},
        {1, "", {}},
    };
    for (const auto &c : cases) {
        Search(run, c.type, c.text);
        EXPECT_EQ(ListColumn(RecipeList, 0), c.titles) << GetGadgetItemText(QuickSearchType, c.type).toStdString();
        EXPECT_EQ(GetGadgetText(InfoBarCountLabel),
                  QString::number(c.titles.size()) + (c.titles.size() == 1 ? " Recipe" : " Recipes"));
    }
}

TEST_F(RecipeListLoad, DisplayModesFavouritesAndDeleted)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"A plain"});
    Insert({"B favourite", "1", "0"});
    Insert({"C deleted favourite", "1", "1"});
    Insert({"D deleted", "0", "1"});

    LastDisplayMode = 1;
    Search(run, 0, QString());
    EXPECT_EQ(ListColumn(RecipeList, 0), QStringList({"B favourite"}));
    EXPECT_EQ(GetGadgetState(FavouriteIndicator), FavouriteRecipeIcon);

    LastDisplayMode = 2;
    Search(run, 0, QString());
    EXPECT_EQ(ListColumn(RecipeList, 0), QStringList({"C deleted favourite", "D deleted"}));
    EXPECT_EQ(IconOfRow(0), DeletedRecipeIcon);
    EXPECT_EQ(IconOfRow(1), DeletedRecipeIcon);
    EXPECT_EQ(GetGadgetItemValue(RecipeList, 1), 1);

    // Mode 0 lists deleted recipes too.
    LastDisplayMode = 0;
    Search(run, 0, QString());
    EXPECT_EQ(CountGadgetItems(RecipeList), 4);
}

TEST_F(RecipeListLoad, ListSizeFollowsTheLimitRuleAndNeverPasses500)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "BEGIN"));
    for (int i = 0; i < 520; ++i)
        Insert({QString("Recipe %1").arg(i, 4, 10, QChar('0'))});
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "COMMIT"));

    // How long a list of 500 takes is measured by bench/search.
    Search(run, 0, QString());
    EXPECT_EQ(CountGadgetItems(RecipeList), 500);
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "500 Recipes");
    EXPECT_EQ(GetGadgetItemText(RecipeList, 499), "Recipe 0499");

    QueryReturnLimit = 1;
    QueryReturnSize = 3;
    Search(run, 0, QString());
    EXPECT_EQ(ListColumn(RecipeList, 0), QStringList({"Recipe 0000", "Recipe 0001", "Recipe 0002"}));

    // A negative size means no limit to the database; the list still stops at 500.
    QueryReturnSize = -5;
    Search(run, 0, QString());
    EXPECT_EQ(CountGadgetItems(RecipeList), 500);
}

TEST_F(RecipeListLoad, NoRowsEmptiesTheDisplay)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"Lemon tart", "1", "0", "1~cup~flour|", "Bake it."});
    Search(run, 0, "Lemon");
    ASSERT_EQ(GetGadgetText(TitleField), "Lemon tart");
    ASSERT_EQ(CountGadgetItems(IngredientList), 1);

    Search(run, 0, "Nothing like this");
    EXPECT_EQ(CountGadgetItems(RecipeList), 0);
    EXPECT_EQ(GetGadgetState(RecipeList), -1);
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "0 Recipes");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "SELECT * FROM Recipes WHERE Title  LIKE '%Nothing like this%' ORDER BY Title ASC LIMIT 500");
    for (int field : {VersionField, OwnerField, TitleField, CategoriesField, ServesField, SourceField,
                      InstructionsEditor})
        EXPECT_EQ(GetGadgetText(field), QString()) << field;
    EXPECT_EQ(CountGadgetItems(IngredientList), 0);
    EXPECT_EQ(GetGadgetState(FavouriteIndicator), NormalRecipeIcon);
    EXPECT_EQ(GetGadgetState(RecipePicture), NoPictureImage);
}

TEST_F(RecipeListLoad, FailedQueryIsReportedAndLeavesTheListAndTheCount)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"Lemon tart"});
    Search(run, 0, QString());
    ASSERT_EQ(GetGadgetText(InfoBarCountLabel), "1 Recipe");

    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Recipes"));
    Search(run, 0, QString());
    // A read that gave nothing leaves the list as it was: never an empty
    // list as if the collection were empty.
    EXPECT_EQ(CountGadgetItems(RecipeList), 1);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "The database query failed. no such table: Recipes");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "1 Recipe");
    // The display is not cleared by a failure.
    EXPECT_EQ(GetGadgetText(TitleField), "Lemon tart");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_TRUE(log.contains("FindRecipes()")) << log.toStdString();

    // An unknown display mode gives no statement, which fails the same way.
    LastDisplayMode = 5;
    Search(run, 0, QString());
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).startsWith("The database query failed. "));
}

// A reload a command asked for that reads nothing: the command's own Error
// is what the bar ends on (the reload's goes to the log); after a command
// that succeeded, the reload's Error is the news.
TEST_F(RecipeListLoad, AReloadThatFailsKeepsACommandsErrorOnTheBar)
{
    struct Case {
        const char *level;
        const char *shown; // the level the bar ends on
        const char *message;
    };
    const Case cases[] = {
        {"Error", "Error", "Could not do it. database is locked"},
        {"Warn", "Error", "The database query failed. no such table: Recipes"},
        {"Info", "Error", "The database query failed. no such table: Recipes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        Insert({"Lemon tart"});
        Search(run, 0, QString());
        ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Recipes"));
        SetInfoBarArea("Headings", c.level, "Could not do it. database is locked", "Command()");
        StartRecipeListLoad(LoadReport::KeepOutcome);
        run.Pump();
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), c.shown);
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), c.message);
        EXPECT_EQ(CountGadgetItems(RecipeList), 1);
        EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "1 Recipe");
        const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
        EXPECT_TRUE(log.contains("FindRecipes()")) << log.toStdString();
    }
}

// The first load after start-up lists the whole mode when the field is
// empty, whatever search type was kept; the next load compares the text.
TEST_F(RecipeListLoad, FirstLoadAfterStartUpIgnoresAnEmptyText)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"Apple pie"});
    Insert({"Banana bread"});
    Settle(run);
    SetGadgetState(QuickSearchType, 1); // Equal to
    SetGadgetText(QuickSearchText, QString());
    run.ShutDownNow();
    EndProgram();
    ResetGlobals();

    run.started = StartUp();
    ASSERT_EQ(run.started, 1);
    ASSERT_EQ(GetGadgetText(QuickSearchType), "Equal to");
    Settle(run);
    EXPECT_EQ(ListColumn(RecipeList, 0), QStringList({"Apple pie", "Banana bread"}));
    EXPECT_EQ(GetGadgetText(TitleField), "Apple pie");

    run.Send(MenuEvent, MainWindow, 0, QuickSearchShortcut);
    Settle(run);
    EXPECT_EQ(CountGadgetItems(RecipeList), 0);

    // A kept text filters the first load like a typed one.
    SetGadgetState(QuickSearchType, 0);
    SetGadgetText(QuickSearchText, "bread");
    ShutDown();
    EndProgram();
    ResetGlobals();
    run.started = StartUp();
    ASSERT_EQ(run.started, 1);
    Settle(run);
    EXPECT_EQ(ListColumn(RecipeList, 0), QStringList({"Banana bread"}));
    ShutDown();
}

TEST_F(RecipeListLoad, RecipeIsShownWithIngredientsInstructionsAndFavourite)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"Apple pie", "1", "0", "1~cup~flour|~~TOPPING|2~tbsp~it''s sugar|3~x~not shown",
            "Mix <b>well</b>;\nbake it''s done.", "", "Pies,Baking"});
    Insert({"Bread", "0", "0", "1~loaf~bread", ""});
    Search(run, 0, QString());

    EXPECT_EQ(CurrentLine, 0);
    EXPECT_EQ(GetGadgetText(VersionField), "1.0");
    EXPECT_EQ(GetGadgetText(OwnerField), "Ann");
    EXPECT_EQ(GetGadgetText(TitleField), "Apple pie");
    EXPECT_EQ(GetGadgetText(CategoriesField), "Pies,Baking");
    EXPECT_EQ(GetGadgetText(ServesField), "4");
    EXPECT_EQ(GetGadgetText(SourceField), "Book");
    EXPECT_EQ(IngredientRows(), QStringList({"|1|cup|flour", "|||TOPPING", "|2|tbsp|it's sugar"}));
    EXPECT_EQ(GetGadgetText(InstructionsEditor), "Mix <b>well</b>;\nbake it's done.");
    EXPECT_EQ(GetGadgetState(FavouriteIndicator), FavouriteRecipeIcon);
    EXPECT_EQ(GetGadgetState(RecipePicture), NoPictureImage);
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Recipe: " + RecordOf("Apple pie") + ", Title: Apple pie");

    // Choosing the second row shows it; an entry without "|" is no row.
    SetGadgetState(RecipeList, 1);
    run.Pump();
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_EQ(GetGadgetText(TitleField), "Bread");
    EXPECT_EQ(CountGadgetItems(IngredientList), 0);
    EXPECT_EQ(GetGadgetText(InstructionsEditor), QString());
    EXPECT_EQ(GetGadgetState(FavouriteIndicator), NormalRecipeIcon);
}

TEST_F(RecipeListLoad, DisplayFailuresAndVanishedRecord)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Insert({"Apple pie", "1", "0", "1~cup~flour|"});
    Search(run, 0, QString());
    ASSERT_EQ(GetGadgetText(TitleField), "Apple pie");

    // No selected row: reported, the display stays.
    SetGadgetState(RecipeList, -1);
    run.Pump();
    EXPECT_EQ(CurrentLine, -1);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "There was no current line selected.");
    EXPECT_EQ(GetGadgetText(TitleField), "Apple pie");

    // No record number on the row.
    const QString record = GetGadgetItemText(RecipeList, 0, RecordColumn);
    SetGadgetItemText(RecipeList, 0, QString(), RecordColumn);
    SetGadgetState(RecipeList, 0);
    run.Pump();
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "There was no record number found on the current line.");
    EXPECT_EQ(GetGadgetText(TitleField), "Apple pie");

    // A record cell that is no number cannot reach the SQL.
    SetGadgetItemText(RecipeList, 0, "1' OR '1'='1", RecordColumn);
    DisplayRecipe();
    EXPECT_EQ(GetGadgetText(TitleField), QString());
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Recipe: 1' OR '1'='1, Title: ");

    // The recipe was removed meanwhile: the display empties.
    SetGadgetItemText(RecipeList, 0, record, RecordColumn);
    DisplayRecipe();
    ASSERT_EQ(GetGadgetText(TitleField), "Apple pie");
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DELETE FROM Recipes"));
    DisplayRecipe();
    EXPECT_EQ(GetGadgetText(TitleField), QString());
    EXPECT_EQ(CountGadgetItems(IngredientList), 0);
    EXPECT_EQ(GetGadgetState(FavouriteIndicator), NormalRecipeIcon);
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Recipe: " + record + ", Title: ");

    // A failed query leaves the display emptied.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TABLE Recipes"));
    DisplayRecipe();
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "The database query failed. no such table: Recipes");
}

TEST_F(RecipeListLoad, PictureLoadedMissingUndecodableOrFolder)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    QImage red(40, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(run.folder.File("Pictures/red.png")));
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("Pictures/junk.jpg"), "not a picture"));
    ASSERT_TRUE(QDir().mkpath(run.folder.File("Pictures/folder.jpg")));
    const QImage missingBefore = *GetImage(GetImageHandle(MissingPictureImage));

    Insert({"A loaded", "0", "0", "", "", "red.png"});
    Insert({"B missing", "0", "0", "", "", "gone.jpg"});
    Insert({"C undecodable", "0", "0", "", "", "junk.jpg"});
    Insert({"D folder", "0", "0", "", "", "folder.jpg"});
    Insert({"E none"});
    Search(run, 0, QString());
    ASSERT_EQ(CountGadgetItems(RecipeList), 5);

    // Loaded and scaled to the display size.
    EXPECT_EQ(GetGadgetState(RecipePicture), DisplayPicture);
    EXPECT_EQ(ShownPictureSize(), QSize(155, 255));
    EXPECT_EQ(GetImage(GetImageHandle(DisplayPicture))->pixelColor(77, 127), QColor(Qt::red));

    // Missing: the missing-picture image, the built-in one left as it was.
    SetGadgetState(RecipeList, 1);
    run.Pump();
    EXPECT_EQ(GetGadgetState(RecipePicture), DisplayPicture);
    EXPECT_EQ(ShownPictureSize(), QSize(155, 255));
    EXPECT_EQ(Normalised(*GetImage(GetImageHandle(DisplayPicture))),
              Normalised(missingBefore.scaled(155, 255, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    EXPECT_EQ(*GetImage(GetImageHandle(MissingPictureImage)), missingBefore);

    for (int row : {2, 3, 4}) {
        SetGadgetState(RecipeList, row);
        run.Pump();
        EXPECT_EQ(GetGadgetState(RecipePicture), NoPictureImage) << row;
        EXPECT_EQ(ShownPictureSize(), QSize(155, 255)) << row;
    }
}

// A request while a load runs is not dropped: the list ends up showing the
// database as it was at the later request.
TEST_F(RecipeListLoad, RequestDuringALoadGivesOneMoreLoad)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Settle(run);
    Insert({"Apple pie"});
    SetGadgetState(QuickSearchType, 0);
    SetGadgetText(QuickSearchText, QString());

    Request();
    ASSERT_TRUE(RecipeListLoadRunning());
    // Its query is over before the database changes.
    while (IsThreadRunning(ListThread))
        QThread::msleep(1);
    ASSERT_TRUE(RecipeListLoadRunning());
    Insert({"Banana bread"});
    Request();

    Settle(run);
    EXPECT_FALSE(RecipeListLoadRunning());
    EXPECT_EQ(ListColumn(RecipeList, 0), QStringList({"Apple pie", "Banana bread"}));
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "2 Recipes");
}

// A load done at once on the interface thread wins over an older one still
// waiting to be applied.
TEST_F(RecipeListLoad, OlderResultIsDiscardedAfterADirectLoad)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    Settle(run);
    Insert({"Apple pie"});
    SetGadgetState(QuickSearchType, 0);
    SetGadgetText(QuickSearchText, QString());

    Request();
    while (IsThreadRunning(ListThread))
        QThread::msleep(1);
    Insert({"Banana bread"});
    FindRecipes(0);
    EXPECT_EQ(ListColumn(RecipeList, 0), QStringList({"Apple pie", "Banana bread"}));

    Settle(run);
    EXPECT_FALSE(RecipeListLoadRunning());
    EXPECT_EQ(ListColumn(RecipeList, 0), QStringList({"Apple pie", "Banana bread"}));
    EXPECT_EQ(GetGadgetText(TitleField), "Apple pie");
}

// Loads on the worker while the interface thread queries and writes the same
// connection: nothing fails or hangs, every applied list is whole and
// sorted, the last one matches the table, and the worker never touches a
// widget (that would be fatal here).
TEST_F(RecipeListLoad, WorkerLoadsAlongsideInterfaceQueriesAndUpdates)
{
    struct AssertGuard {
        AssertGuard() { SetGuiThreadAssertForTests(true); }
        ~AssertGuard() { SetGuiThreadAssertForTests(false); }
    } guard;
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    for (int i = 0; i < 50; ++i)
        Insert({QString("Base %1").arg(i, 3, 10, QChar('0'))});
    Search(run, 0, QString());
    ASSERT_EQ(CountGadgetItems(RecipeList), 50);

    QSet<QString> counts; // one per applied load, as a row is added each round
    for (int i = 0; i < 300; ++i) {
        Request();
        ASSERT_EQ(CountRecords("SELECT COUNT(Record) AS totalrecs FROM Recipes"), QString::number(50 + i));
        Insert({QString("Stress %1").arg(i, 4, 10, QChar('0'))});
        const bool wasRunning = RecipeListLoadRunning();
        ApplyRecipeListLoad();
        // The selection's display queries the connection too.
        while (const int event = PollEvent())
            Dispatch(event);
        if (wasRunning) {
            const QStringList titles = ListColumn(RecipeList, 0);
            ASSERT_NE(GetGadgetText(InfoBarLevelLabel), "Error") << GetGadgetText(InfoBarMessageLabel).toStdString();
            ASSERT_TRUE(IsSortedCaseSensitive(titles));
            ASSERT_GE(titles.size(), 50);
            ASSERT_EQ(GetGadgetText(InfoBarCountLabel), QString::number(titles.size()) + " Recipes");
            counts.insert(GetGadgetText(InfoBarCountLabel));
        }
    }
    Settle(run);
    EXPECT_GT(counts.size(), 50);
    const QStringList titles = ListColumn(RecipeList, 0);
    EXPECT_EQ(titles.size(), 350);
    EXPECT_TRUE(IsSortedCaseSensitive(titles));
    EXPECT_EQ(titles.last(), "Stress 0299");
    EXPECT_EQ(GetGadgetText(TitleField), "Base 000");
}

} // namespace
