// Recipes from another recipe file: attaching it to the open connection,
// listing and showing its recipes in window 13, copying the ticked ones,
// and the attachment going with the connection it was made on.
#include "FileTargets.h"
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Export/Export.h"
#include "Modules/Database/OutsideConnection.h"
#include "Modules/Transfer/Transfer.h"
#include "SkilletBinder.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <utility>

#include <unistd.h>

#include <gtest/gtest.h>

using TestSupport::CountedLockWaits;
using TestSupport::OutsideConnection;
using TestSupport::ProgramRun;

namespace {

constexpr int TransferCommand = 333; // Ctrl+R
constexpr int OpenCommand = 317;     // Alt+O
constexpr int ReopenCommand = 318;   // Alt+R
constexpr int TransferEscape = 355;
constexpr int TransferReturn = 356;

const char *const RecipesTable =
    "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
    "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT, "
    "Record INTEGER PRIMARY KEY AUTOINCREMENT, UNIQUE(Title,Categories,Ingredients,Instructions) ON CONFLICT FAIL)";

// Recipes tables the program cannot read: only some of its columns, all of
// them in another order, or one missing.
const std::pair<const char *, const char *> OtherRecipeTables[] = {
    {"titles.sqlite", "CREATE TABLE Recipes(Title TEXT)"},
    {"reordered.sqlite",
     "CREATE TABLE Recipes(Title TEXT, Version TEXT, Owner TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
     "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT, "
     "Record INTEGER PRIMARY KEY)"},
    {"short.sqlite",
     "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
     "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT)"},
};

QString Literal(const QString &text)
{
    return "'" + QString(text).replace("'", "''") + "'";
}

// One recipe of the other file: the twelve columns before Record, then Record.
using Row = QStringList;

Row Recipe(const QString &title, const QString &record, const QString &favourite = "0", const QString &deleted = "0")
{
    return {"v1.40b", "Ann", title, "Soups", "4", "Kitchen", "1~c~water|2~tb~salt|", "Boil.", "", "2012-05-01",
            favourite, deleted, record};
}

void MakeOtherDatabase(const QString &path, const QList<Row> &rows)
{
    OutsideConnection other(path, true);
    ASSERT_TRUE(other.Run(RecipesTable));
    for (const Row &row : rows) {
        QStringList literals;
        for (const QString &value : row)
            literals << Literal(value);
        ASSERT_TRUE(other.Run("INSERT INTO Recipes VALUES(" + literals.join(", ") + ")"));
    }
}

void AddMainRecipe(const QString &title)
{
    ASSERT_TRUE(RunDatabaseUpdateWithValues(RecipeDatabase,
                                            "INSERT INTO Recipes(Title, Categories, Ingredients, Instructions, "
                                            "Favourite, Deleted) VALUES(?, '', '', '', '0', '0')",
                                            {title}));
}

QStringList Column(int list, int column = 0)
{
    QStringList cells;
    for (int row = 0; row < CountGadgetItems(list); ++row)
        cells << GetGadgetItemText(list, row, column);
    return cells;
}

int RowOf(int list, const QString &title)
{
    return int(Column(list).indexOf(title));
}

// The twelve copied columns of a recipe of the open database, then Record.
Row Stored(const QString &title)
{
    Row row;
    if (RunDatabaseQueryWithValues(RecipeDatabase, "SELECT * FROM Recipes WHERE Title = ?", {title})) {
        if (FetchNextRow(RecipeDatabase))
            for (int c = 0; c < 13; ++c)
                row << GetColumnText(RecipeDatabase, c);
        EndDatabaseQuery(RecipeDatabase);
    }
    return row;
}

QStringList AttachedSchemas(ObjectNumber connection)
{
    QStringList names;
    if (RunDatabaseQuery(connection, "PRAGMA database_list")) {
        while (FetchNextRow(connection))
            names << GetColumnText(connection, 1);
        EndDatabaseQuery(connection);
    }
    return names;
}

QString Message()
{
    return GetGadgetText(InfoBarMessageLabel);
}

QString Level()
{
    return GetGadgetText(InfoBarLevelLabel);
}

void Click(ProgramRun &run, int gadget)
{
    run.Send(GadgetEvent, TransferWindow, gadget, 0, EventTypeLeftClick);
}

// Opens window 13 and attaches the file through its Open button.
void OpenAndAttach(ProgramRun &run, const QString &file)
{
    run.Send(MenuEvent, MainWindow, 0, TransferCommand);
    ASSERT_TRUE(WindowExists(TransferWindow));
    run.dialogs.files = {{{file}, 0}};
    Click(run, TransferOpenButton);
}

const QString Title = "Transfer recipes from other databases";

// "Apple Crumble" and "Zucchini Bake" in the open database and its list.
void ListTwoMainRecipes(ProgramRun &run)
{
    AddMainRecipe("Apple Crumble");
    AddMainRecipe("Zucchini Bake");
    StartRecipeListLoad();
    run.Pump();
}

TEST(Transfer, CopiesExactlyTheTickedRecipesAndNothingTheSecondTime)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ListTwoMainRecipes(run);
    SetGadgetState(RecipeList, 1);
    SetGadgetItemState(RecipeList, 1, ItemStateSelected);
    run.Pump();
    ASSERT_EQ(GetGadgetText(TitleField), "Zucchini Bake");

    const QString other = run.folder.File("Database/other.sqlite");
    Row pea = {"  v1.2 ", "  Ann  ", "Pea Soup ", "Soups", " 4", "Granny", "1~c~peas|", "Use a 9'' pan. ",
               "pea.jpg", "2011-03-04", "1", "0", "40"};
    MakeOtherDatabase(other, {pea, Recipe("Old Pie", "41", "0", "1"), Recipe("Rice", "42"),
                              Recipe("Kale Chips", "43")});

    OpenAndAttach(run, other);
    EXPECT_EQ(FormOpen, 1);
    ASSERT_EQ(run.dialogs.shown.size(), 1);
    EXPECT_EQ(run.dialogs.shown[0].title, "Attach database from");
    EXPECT_EQ(run.dialogs.shown[0].text, "Sqlite database (*.sqlite)|*.sqlite");
    EXPECT_EQ(GetWindowTitle(TransferWindow), Title + ", Attached database:  [other.sqlite]  as second database.");
    EXPECT_EQ(Column(TransferList), QStringList({"Kale Chips", "Old Pie", "Pea Soup ", "Rice"}));
    EXPECT_EQ(Column(TransferList, 3), QStringList({"43", "41", "40", "42"}));
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "4 Recipes");
    // The first row is selected and shown.
    EXPECT_EQ(GetGadgetText(TransferTitleField), "Kale Chips");

    // Kale Chips stays selected while ticked: it is copied all the same.
    SetGadgetItemState(TransferList, 0, ItemStateChecked | ItemStateSelected);
    SetGadgetItemState(TransferList, RowOf(TransferList, "Old Pie"), ItemStateChecked);
    SetGadgetItemState(TransferList, RowOf(TransferList, "Pea Soup "), ItemStateChecked);
    run.Pump();
    QStringList titles;
    QObject::connect(GetWindowHandle(TransferWindow), &QWidget::windowTitleChanged,
                     [&](const QString &title) { titles << title; });
    Click(run, TransferCopyButton);

    // The last row first, each title right after the window's own.
    EXPECT_EQ(titles, QStringList({Title + "Copied: Pea Soup  into main database.",
                                   Title + "Copied: Old Pie into main database.",
                                   Title + "Copied: Kale Chips into main database."}));
    EXPECT_EQ(Column(TransferList), QStringList({"Rice"}));
    // The display follows the row the selection went to, or empties.
    EXPECT_EQ(GetGadgetText(TransferTitleField), GetGadgetState(TransferList) == 0 ? "Rice" : "");
    // Every column as stored there, trimmed; the quotes as typed; a number
    // of its own.
    Row copied = Stored("Pea Soup");
    ASSERT_EQ(copied.size(), 13);
    EXPECT_EQ(copied.mid(0, 12), QStringList({"v1.2", "Ann", "Pea Soup", "Soups", "4", "Granny", "1~c~peas|",
                                              "Use a 9'' pan.", "pea.jpg", "2011-03-04", "1", "0"}));
    EXPECT_NE(copied[12], "40");
    EXPECT_EQ(Stored("Old Pie").value(11), "1"); // deleted there, deleted here
    EXPECT_TRUE(Stored("Rice").isEmpty());
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "5");

    // The main list was reloaded once, with the recipe selected before.
    EXPECT_EQ(Column(RecipeList),
              QStringList({"Apple Crumble", "Kale Chips", "Old Pie", "Pea Soup", "Zucchini Bake"}));
    EXPECT_EQ(GetGadgetState(RecipeList), 4);
    EXPECT_EQ(Level(), "Information");
    EXPECT_EQ(Message(), "Transferred 3 recipes, duplicates skipped 0, no longer in the other database 0, failed 0.");

    // The same recipes again: nothing is added, the rows stay ticked.
    run.Send(MenuEvent, TransferWindow, 0, TransferReturn);
    ASSERT_EQ(CountGadgetItems(TransferList), 4);
    for (const QString &t : {"Kale Chips", "Old Pie", "Pea Soup "})
        SetGadgetItemState(TransferList, RowOf(TransferList, t), ItemStateChecked);
    Click(run, TransferCopyButton);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "5");
    EXPECT_EQ(CountGadgetItems(TransferList), 4);
    EXPECT_EQ(GetGadgetItemState(TransferList, RowOf(TransferList, "Old Pie")), ItemStateChecked);
    EXPECT_EQ(Message(), "Transferred 0 recipes, duplicates skipped 3, no longer in the other database 0, failed 0.");
    // The listing showed the other file's count; nothing copied, the count
    // is the main list's again.
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "5 Recipes");

    // Closing gives the main window back its selected recipe, and its count
    // after a listing that showed the other file's.
    run.Send(MenuEvent, TransferWindow, 0, TransferReturn);
    ASSERT_EQ(GetGadgetText(InfoBarCountLabel), "4 Recipes");
    run.Send(MenuEvent, TransferWindow, 0, TransferEscape);
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "5 Recipes");
    EXPECT_FALSE(WindowExists(TransferWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_EQ(GetGadgetState(RecipeList), 4);
    EXPECT_EQ(GetGadgetText(TitleField), "Zucchini Bake");
}

TEST(Transfer, RefusesAFileThatIsNoRecipeDatabaseAndCreatesNone)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString folder = run.folder.File("Database/");
    {
        OutsideConnection notes(folder + "notes.sqlite", true);
        ASSERT_TRUE(notes.Run("CREATE TABLE Notes(Text TEXT)"));
    }
    for (const auto &[name, table] : OtherRecipeTables) {
        OutsideConnection other(folder + name, true);
        ASSERT_TRUE(other.Run(table));
        ASSERT_TRUE(other.Run("INSERT INTO Recipes(Title) VALUES('Stew')"));
    }
    ASSERT_TRUE(TestSupport::WriteBytes(folder + "letter.sqlite", "Dear Ann, this is no database at all.\n"));
    ASSERT_TRUE(TestSupport::WriteBytes(folder + "empty.sqlite", ""));
    ASSERT_TRUE(QDir().mkpath(folder + "folder.sqlite"));
    // A pipe would keep the database's first read waiting for good.
    ASSERT_TRUE(TestSupport::MakePipe(folder + "pipe.sqlite"));
    ASSERT_TRUE(TestSupport::Link("pipe.sqlite", folder + "pipe-link.sqlite"));
    TestSupport::MakeSocket(folder + "socket.sqlite"); // its row is skipped where it cannot be made
    ASSERT_TRUE(TestSupport::Link("/dev/zero", folder + "zero.sqlite"));
    const struct {
        const char *name;
        const char *why;
    } cases[] = {
        {"gone.sqlite", "there is no such file"},
        {"letter.sqlite", "file is not a database"},
        {"empty.sqlite", "it holds no Recipes table"},
        {"notes.sqlite", "it holds no Recipes table"},
        {"folder.sqlite", "it is a folder"},
        {"titles.sqlite", "its Recipes table has Title where Version belongs"},
        {"reordered.sqlite", "its Recipes table has Title where Version belongs"},
        {"short.sqlite", "its Recipes table has no column Record"},
        {"pipe.sqlite", "it is a pipe, not a file"},
        {"pipe-link.sqlite", "it is a pipe, not a file"},
        {"socket.sqlite", "it is a socket, not a file"},
        {"zero.sqlite", "it is a device, not a file"},
    };
    run.Send(MenuEvent, MainWindow, 0, TransferCommand);
    ASSERT_TRUE(WindowExists(TransferWindow));
    for (const auto &c : cases) {
        const QString path = folder + c.name;
        if (TestSupport::FileTypeAt(path) == 0 && QLatin1String(c.name) == u"socket.sqlite")
            continue; // the row is marked skipped
        const QByteArray before = WhyFileCannotBeRead(path).isEmpty() ? TestSupport::ReadBytes(path) : QByteArray();
        run.dialogs.files = {{{path}, 0}};
        Click(run, TransferOpenButton);
        EXPECT_EQ(GetWindowTitle(TransferWindow),
                  Title + ", Could not attach:  [" + c.name + "]  as second database.");
        EXPECT_EQ(Level(), "Error") << c.name;
        EXPECT_EQ(Message(), "Could not attach: " + path + " (" + c.why + ").");
        EXPECT_TRUE(TransferDatabaseFile.isEmpty()) << c.name;
        EXPECT_EQ(AttachedSchemas(RecipeDatabase), QStringList({"main"})) << c.name;
        EXPECT_EQ(CountGadgetItems(TransferList), 0);
        if (WhyFileCannotBeRead(path).isEmpty())
            EXPECT_EQ(TestSupport::ReadBytes(path), before) << c.name;
    }
    EXPECT_FALSE(QFile::exists(folder + "gone.sqlite"));

    // The failed attempts were forgotten: Open takes a good file now.
    MakeOtherDatabase(folder + "good.sqlite", {Recipe("Rice", "7")});
    run.dialogs.files = {{{folder + "good.sqlite"}, 0}};
    Click(run, TransferOpenButton);
    EXPECT_EQ(GetWindowTitle(TransferWindow), Title + ", Attached database:  [good.sqlite]  as second database.");
    EXPECT_EQ(Column(TransferList), QStringList({"Rice"}));
}

TEST(Transfer, ListsShowsAndDetaches)
{
    ProgramRun run([](TestSupport::ScratchFolder &folder) {
        QDir().mkpath(folder.File("Pictures"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(folder.File("Pictures/kale.png"));
    });
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString other = run.folder.File("Database/other.sqlite");
    Row kale = Recipe("Kale Chips", "3", "1");
    kale[8] = "kale.png";
    Row pea = Recipe("Pea Soup", "4");
    pea[6] = "1~c~peas|2~tb~mint|";
    pea[8] = "only-there.jpg";
    MakeOtherDatabase(other, {kale, pea, Recipe("Pear Tart", "5", "0", "1")});
    OpenAndAttach(run, other);
    ASSERT_EQ(CountGadgetItems(TransferList), 3);

    // The recipe of the selected row, its picture from this program's own
    // folder, the main window's display untouched.
    const ObjectNumber mainPicture = GetGadgetState(RecipePicture);
    EXPECT_EQ(GetGadgetText(TransferTitleField), "Kale Chips");
    EXPECT_EQ(GetGadgetState(TransferFavouriteIndicator), GetImageHandle(FavouriteRecipeIcon));
    EXPECT_EQ(GetGadgetState(TransferPicture), GetImageHandle(TransferDisplayPicture));
    EXPECT_EQ(GetImageWidth(TransferDisplayPicture), 155);
    EXPECT_EQ(Message(), "Recipe: 3, Title: Kale Chips");
    SetGadgetState(TransferList, 1);
    SetGadgetItemState(TransferList, 1, ItemStateSelected);
    run.Pump();
    EXPECT_EQ(GetGadgetText(TransferTitleField), "Pea Soup");
    EXPECT_EQ(GetGadgetText(TransferOwnerField), "Ann");
    EXPECT_EQ(GetGadgetText(TransferServesField), "4");
    EXPECT_EQ(GetGadgetText(TransferSourceField), "Kitchen");
    EXPECT_EQ(GetGadgetText(TransferInstructionsEditor), "Boil.");
    EXPECT_EQ(Column(TransferIngredientList, 3), QStringList({"peas", "mint"}));
    EXPECT_EQ(GetGadgetState(TransferFavouriteIndicator), GetImageHandle(NormalRecipeIcon));
    // Not in this program's pictures folder: the missing-picture image.
    EXPECT_EQ(GetGadgetState(TransferPicture), GetImageHandle(TransferDisplayPicture));
    EXPECT_EQ(GetGadgetState(RecipePicture), mainPicture);

    // The title search: "Starts with" «Pea»; then the favourites only.
    SetGadgetState(TransferSearchType, 7);
    SetGadgetText(TransferSearchText, "Pea");
    run.Send(MenuEvent, TransferWindow, 0, TransferReturn);
    EXPECT_EQ(Column(TransferList), QStringList({"Pea Soup", "Pear Tart"}));
    SetGadgetText(TransferSearchText, "");
    LastDisplayMode = 1;
    run.Send(MenuEvent, TransferWindow, 0, TransferReturn);
    EXPECT_EQ(Column(TransferList), QStringList({"Kale Chips"}));
    LastDisplayMode = 0;
    run.Send(MenuEvent, TransferWindow, 0, TransferReturn);

    // Tag all turns every tick over, a selected row's too, and leaves no
    // row selected; it refused nothing, so the bar says nothing of it.
    SetGadgetItemState(TransferList, 0, ItemStateChecked | ItemStateSelected);
    SetGadgetItemState(TransferList, 1, ItemStateChecked);
    SetGadgetItemState(TransferList, 2, 0);
    run.Pump();
    const QString barBefore = GetGadgetText(InfoBarMessageLabel);
    Click(run, TransferTagButton);
    run.Pump();
    EXPECT_EQ(QList<int>({GetGadgetItemState(TransferList, 0), GetGadgetItemState(TransferList, 1),
                          GetGadgetItemState(TransferList, 2)}),
              QList<int>({0, 0, ItemStateChecked}));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), barBefore);
    Click(run, TransferTagButton);
    EXPECT_EQ(QList<int>({GetGadgetItemState(TransferList, 0), GetGadgetItemState(TransferList, 1),
                          GetGadgetItemState(TransferList, 2)}),
              QList<int>({ItemStateChecked, ItemStateChecked, 0}));

    // Help opens over the window on the transfer's topic and leaves it open.
    Click(run, TransferHelpButton);
    ASSERT_TRUE(WindowExists(HelpWindow));
    EXPECT_EQ(GetWindowTitle(HelpWindow), "Showing SkilletBinder help for: RecipeTransfer");
    run.Send(CloseWindowEvent, HelpWindow);
    EXPECT_TRUE(WindowExists(TransferWindow));
    EXPECT_EQ(FormOpen, 1);

    // Open while a file is attached does nothing.
    Click(run, TransferOpenButton);
    EXPECT_EQ(run.dialogs.shown.size(), 1);

    // Closing the window keeps the attachment; it opens empty, Return lists.
    run.Send(GadgetEvent, TransferWindow, TransferExitButton, 0, EventTypeLeftClick);
    EXPECT_FALSE(WindowExists(TransferWindow));
    run.Send(MenuEvent, MainWindow, 0, TransferCommand);
    EXPECT_EQ(CountGadgetItems(TransferList), 0);
    EXPECT_EQ(TransferDatabaseFile, other);
    run.Send(MenuEvent, TransferWindow, 0, TransferReturn);
    EXPECT_EQ(CountGadgetItems(TransferList), 3);

    Click(run, TransferCloseButton);
    EXPECT_EQ(GetWindowTitle(TransferWindow), Title + ", Attached database:  [other.sqlite]  has been detached.");
    EXPECT_TRUE(TransferDatabaseFile.isEmpty());
    EXPECT_EQ(CountGadgetItems(TransferList), 0);
    EXPECT_EQ(GetGadgetText(TransferTitleField), "");
    EXPECT_EQ(AttachedSchemas(RecipeDatabase), QStringList({"main"}));
    // Close again does nothing; Return has nothing to list.
    SetWindowTitle(TransferWindow, Title);
    Click(run, TransferCloseButton);
    EXPECT_EQ(GetWindowTitle(TransferWindow), Title);
    run.Send(MenuEvent, TransferWindow, 0, TransferReturn);
    EXPECT_EQ(Level(), "Error");
    EXPECT_TRUE(Message().startsWith("The database query failed. ")) << Message().toStdString();
}

TEST(Transfer, TheAttachmentGoesWithTheDatabaseItWasMadeOn)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString other = run.folder.File("Database/other.sqlite");
    const QString third = run.folder.File("Database/third.sqlite");
    MakeOtherDatabase(other, {Recipe("Rice", "1")});
    MakeOtherDatabase(third, {Recipe("Bread", "1")});
    const ObjectNumber master = RecipeDatabase;

    OpenAndAttach(run, other);
    ASSERT_EQ(AttachedSchemas(master), QStringList({"main", "RemoteDatabase"}));
    run.Send(MenuEvent, TransferWindow, 0, TransferEscape);

    // Another recipe file: the program's own connection stays open for the
    // settings, without the attachment.
    run.dialogs.files = {{{third}, 0}};
    run.Send(MenuEvent, MainWindow, 0, OpenCommand);
    ASSERT_NE(RecipeDatabase, master);
    EXPECT_TRUE(TransferDatabaseFile.isEmpty());
    EXPECT_EQ(AttachedSchemas(master), QStringList({"main"}));

    // The new connection takes an attachment of its own, copies into the
    // file now open, and loses it when the own file is reopened.
    OpenAndAttach(run, other);
    EXPECT_EQ(TransferDatabaseFile, other);
    SetGadgetItemState(TransferList, 0, ItemStateChecked);
    Click(run, TransferCopyButton);
    EXPECT_EQ(Stored("Rice").value(2), "Rice");
    run.Send(MenuEvent, TransferWindow, 0, TransferEscape);
    run.Send(MenuEvent, MainWindow, 0, ReopenCommand);
    EXPECT_EQ(RecipeDatabase, MasterDatabase);
    EXPECT_TRUE(TransferDatabaseFile.isEmpty());
    EXPECT_EQ(AttachedSchemas(RecipeDatabase), QStringList({"main"}));
    EXPECT_TRUE(Stored("Rice").isEmpty());
}

TEST(Transfer, ARecipeGoneFromTheOtherFileIsSkipped)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString other = run.folder.File("Database/other.sqlite");
    MakeOtherDatabase(other, {Recipe("Rice", "1"), Recipe("Bread", "2")});
    OpenAndAttach(run, other);
    SetGadgetItemState(TransferList, 0, ItemStateChecked);
    SetGadgetItemState(TransferList, 1, ItemStateChecked);
    {
        OutsideConnection outside(other);
        ASSERT_TRUE(outside.Run("DELETE FROM Recipes WHERE Title = 'Bread'"));
    }
    Click(run, TransferCopyButton);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "1");
    EXPECT_EQ(Stored("Rice").value(2), "Rice");
    EXPECT_EQ(Column(TransferList), QStringList({"Bread"}));
    EXPECT_EQ(Level(), "Warning");
    EXPECT_EQ(Message(), "Transferred 1 recipes, duplicates skipped 0, no longer in the other database 1, failed 0.");
}

// A copied recipe keeps its picture: the file in the Pictures/ folder beside
// the other file's Database/ folder comes along under the free-name rule.
TEST(Transfer, ACopiedRecipeKeepsItsPicture)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    AddMainRecipe("Bread");
    const QString otherFolder = run.folder.File("Other/");
    ASSERT_TRUE(QDir().mkpath(otherFolder + "Database"));
    ASSERT_TRUE(QDir().mkpath(otherFolder + "Pictures"));
    const QString other = otherFolder + "Database/other.sqlite";
    const auto withPicture = [](Row row, const QString &picture) {
        row[8] = picture;
        return row;
    };
    // Same name, other bytes here; the same picture here already; no file
    // there; a recipe not copied (a duplicate).
    // Links there, to a file outside the folder and to one inside it: what
    // they point to is never copied.
    MakeOtherDatabase(other, {withPicture(Recipe("Pea Soup", "1"), "pea.jpg"),
                              withPicture(Recipe("Rice", "2"), "rice.jpg"),
                              withPicture(Recipe("Kale", "3"), "kale.jpg"),
                              {"", "", "Bread", "", "", "", "", "", "bread.jpg", "", "0", "0", "4"},
                              withPicture(Recipe("Leek", "5"), "secret.jpg"),
                              withPicture(Recipe("Corn", "6"), "corn.jpg")});
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("secret"), "not a picture of theirs"));
    ASSERT_TRUE(QFile::link(run.folder.File("secret"), otherFolder + "Pictures/secret.jpg"));
    ASSERT_TRUE(QFile::link(otherFolder + "Pictures/pea.jpg", otherFolder + "Pictures/corn.jpg"));
    ASSERT_TRUE(TestSupport::WriteBytes(otherFolder + "Pictures/pea.jpg", "their pea picture"));
    ASSERT_TRUE(TestSupport::WriteBytes(otherFolder + "Pictures/rice.jpg", "rice picture"));
    ASSERT_TRUE(TestSupport::WriteBytes(otherFolder + "Pictures/bread.jpg", "bread picture"));
    ASSERT_TRUE(TestSupport::WriteBytes(PicturesDirectory + "pea.jpg", "our pea picture"));
    ASSERT_TRUE(TestSupport::WriteBytes(PicturesDirectory + "rice.jpg", "rice picture"));

    OpenAndAttach(run, other);
    for (int row = 0; row < CountGadgetItems(TransferList); ++row)
        SetGadgetItemState(TransferList, row, ItemStateChecked);
    Click(run, TransferCopyButton);
    EXPECT_EQ(Level(), "Warning");
    EXPECT_EQ(Message(), "Transferred 5 recipes, duplicates skipped 1, no longer in the other database 0, failed 0. "
                         "Copied without their pictures: 2, see the error log.");
    EXPECT_EQ(Stored("Leek").value(8), "");
    EXPECT_EQ(Stored("Corn").value(8), "");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_TRUE(log.contains("Recipe [Leek]: its picture [secret.jpg] is not a file of its own in " + otherFolder +
                             "Pictures/; the recipe is copied without it."))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Recipe [Corn]: its picture [corn.jpg]")) << log.toStdString();
    EXPECT_EQ(Stored("Pea Soup").value(8), "pea (2).jpg");
    EXPECT_EQ(TestSupport::ReadBytes(PicturesDirectory + "pea (2).jpg"), "their pea picture");
    EXPECT_EQ(TestSupport::ReadBytes(PicturesDirectory + "pea.jpg"), "our pea picture");
    EXPECT_EQ(Stored("Rice").value(8), "rice.jpg");
    EXPECT_EQ(Stored("Kale").value(8), "kale.jpg");
    EXPECT_EQ(QDir(PicturesDirectory).entryList(QDir::Files, QDir::Name),
              QStringList({"pea (2).jpg", "pea.jpg", "rice.jpg"}));
    EXPECT_EQ(TransferPicturesFolder(other), otherFolder + "Pictures/");
    EXPECT_EQ(TransferPicturesFolder(run.folder.File("elsewhere.sqlite")), "");
}

// Attaches Other/Database/other.sqlite, a program folder of its own, with
// "Bread", the given recipe and "Rice", whose picture rice.jpg is in its
// Pictures/ folder.
void AttachWithRicePicture(ProgramRun &run, const QString &second)
{
    const QString otherFolder = run.folder.File("Other/");
    ASSERT_TRUE(QDir().mkpath(otherFolder + "Database"));
    ASSERT_TRUE(QDir().mkpath(otherFolder + "Pictures"));
    const QString other = otherFolder + "Database/other.sqlite";
    Row rice = Recipe("Rice", "3");
    rice[8] = "rice.jpg";
    MakeOtherDatabase(other, {Recipe("Bread", "1"), Recipe(second, "2"), rice});
    ASSERT_TRUE(TestSupport::WriteBytes(otherFolder + "Pictures/rice.jpg", "rice picture"));
    OpenAndAttach(run, other);
}

// A press is one transaction: when the database undoes it, no recipe of the
// press stays copied, every row stays to be transferred again, and the bar
// says so as an error.
TEST(Transfer, APressIsStoredWholeOrNotAtAll)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    AttachWithRicePicture(run, "Poison");
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "CREATE TRIGGER Refuse BEFORE INSERT ON main.Recipes "
                                                  "WHEN NEW.Title = 'Poison' BEGIN SELECT RAISE(ROLLBACK, "
                                                  "'refused'); END"));
    for (int row = 0; row < 3; ++row)
        SetGadgetItemState(TransferList, row, ItemStateChecked);
    Click(run, TransferCopyButton);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "0");
    // No picture is left behind for a copy that was undone.
    EXPECT_TRUE(QDir(PicturesDirectory).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Column(TransferList), QStringList({"Bread", "Poison", "Rice"}));
    EXPECT_EQ(Level(), "Error");
    EXPECT_TRUE(Message().startsWith("The database undid the transfer: ")) << Message().toStdString();
    EXPECT_TRUE(Message().endsWith(
        "Transferred 0 recipes, duplicates skipped 0, no longer in the other database 0, failed 3."))
        << Message().toStdString();
    EXPECT_EQ(GetWindowTitle(TransferWindow), Title + ", Attached database:  [other.sqlite]  as second database.");

    // The rows are still ticked: the same press once the cause is gone.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DROP TRIGGER Refuse"));
    Click(run, TransferCopyButton);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "3");
    EXPECT_EQ(QDir(PicturesDirectory).entryList(QDir::Files), QStringList({"rice.jpg"}));
    EXPECT_TRUE(Column(TransferList).isEmpty());
    EXPECT_EQ(Message(), "Transferred 3 recipes, duplicates skipped 0, no longer in the other database 0, failed 0.");
}

// Another program holds the file locked: the first recipe's copy waits for
// it once and the press ends there, undone, every row still ticked, the
// reason on the bar and the count the main list's. Released, the same
// press copies them all.
TEST(Transfer, AHeldLockEndsThePressAfterOneWaitWithNothingCopied)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ListTwoMainRecipes(run);
    const QString other = run.folder.File("Database/other.sqlite");
    MakeOtherDatabase(other, {Recipe("Bread", "1"), Recipe("Kale", "2"), Recipe("Rice", "3")});
    OpenAndAttach(run, other);
    ASSERT_EQ(GetGadgetText(InfoBarCountLabel), "3 Recipes");
    SelectAllTransferRecipes();

    OutsideConnection holder(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
    ASSERT_TRUE(holder.Run("BEGIN EXCLUSIVE"));
    {
        CountedLockWaits waits;
        Click(run, TransferCopyButton);
        EXPECT_EQ(waits.Count(), 1);
    }
    EXPECT_EQ(Level(), "Error");
    EXPECT_EQ(Message(), "The transfer was stopped and undone: database is locked. Transferred 0 recipes, "
                         "duplicates skipped 0, no longer in the other database 0, failed 3.");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "2 Recipes");
    EXPECT_EQ(Column(TransferList), QStringList({"Bread", "Kale", "Rice"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(GetGadgetItemState(TransferList, row), ItemStateChecked);
    EXPECT_EQ(GetWindowTitle(TransferWindow), Title + ", Attached database:  [other.sqlite]  as second database.");
    EXPECT_FALSE(IsDatabaseInTransaction(RecipeDatabase));

    ASSERT_TRUE(holder.Run("ROLLBACK"));
    EXPECT_EQ(holder.Value("SELECT COUNT(*) FROM Recipes"), "2");
    Click(run, TransferCopyButton);
    EXPECT_EQ(Message(), "Transferred 3 recipes, duplicates skipped 0, no longer in the other database 0, failed 0.");
    EXPECT_EQ(holder.Value("SELECT COUNT(*) FROM Recipes"), "5");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "5 Recipes");
}

// The program's end in the middle of a press. The session's end stops it
// at its next recipe and undoes it: every row stays ticked. A lost display
// ends the process there and then: the press is undone before the options
// are written, and they stay written.
TEST(Transfer, TheProgramsEndInTheMiddleOfAPress)
{
    struct Case {
        const char *name;
        void (*end)();
    };
    const Case cases[] = {{"session end", EndSession}, {"lost display", EndWithoutShutDown}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        run.Pump();
        SetGadgetText(QuickSearchText, "kept at the end");
        AttachWithRicePicture(run, "Kale");
        SelectAllTransferRecipes();
        // The first copy (the last row) names itself in the window's title.
        bool ended = false;
        QObject::connect(GetWindowHandle(TransferWindow), &QWidget::windowTitleChanged, [&](const QString &title) {
            if (title.contains("Copied: ") && !ended) {
                ended = true;
                c.end();
            }
        });
        TransferRecipesNow();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(IsDatabaseInTransaction(RecipeDatabase));
        OutsideConnection own(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
        EXPECT_EQ(own.Value("SELECT COUNT(*) FROM Recipes"), "0");
        EXPECT_EQ(QDir(PicturesDirectory).entryList(QDir::Files), QStringList());
        if (c.end == EndSession) {
            EXPECT_EQ(Column(TransferList), QStringList({"Bread", "Kale", "Rice"}));
            for (int row = 0; row < 3; ++row)
                EXPECT_EQ(GetGadgetItemState(TransferList, row), ItemStateChecked);
        } else {
            EXPECT_EQ(own.Value("SELECT LastFindText FROM Settings"), "kept at the end");
        }
    }
}

// Another person's file names pictures outside any pictures folder: the
// copies go without those names (no later display or export follows them),
// counted and logged as copied without their pictures; a plain name stays.
TEST(Transfer, APictureNameLeadingOutOfThePicturesFolderIsNotCopied)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString otherFolder = run.folder.File("Other/");
    ASSERT_TRUE(QDir().mkpath(otherFolder + "Database"));
    ASSERT_TRUE(QDir().mkpath(otherFolder + "Pictures"));
    const QString other = otherFolder + "Database/other.sqlite";
    const QByteArray secret = "The spare key is under the third flower pot.\n";
    ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File("secret.txt"), secret));
    const QString outside[] = {"../../secret.txt", "../Database/Skillet_Binder_v1.40b.sqlite",
                               run.folder.File("secret.txt"), "..", "sub/../../../secret.txt", "..\\secret.txt"};
    QList<Row> rows;
    int record = 1;
    for (const QString &name : outside) {
        Row row = Recipe("Outside " + QString::number(record), QString::number(record));
        row[8] = name;
        rows << row;
        ++record;
    }
    Row kept = Recipe("Plain", "99");
    kept[8] = "kale.jpg"; // no such file there: the name stays, as for any missing picture
    rows << kept;
    MakeOtherDatabase(other, rows);

    OpenAndAttach(run, other);
    SelectAllTransferRecipes();
    Click(run, TransferCopyButton);
    EXPECT_EQ(Level(), "Warning");
    EXPECT_EQ(Message(), "Transferred 7 recipes, duplicates skipped 0, no longer in the other database 0, failed 0. "
                         "Copied without their pictures: 6, see the error log.");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    for (int i = 0; i < rows.size() - 1; ++i) {
        SCOPED_TRACE(outside[i].toStdString());
        EXPECT_EQ(Stored(rows[i][2]).value(8), "");
        EXPECT_TRUE(log.contains("Recipe [" + rows[i][2] + "]: its picture [" + outside[i] +
                                 "] is not a plain file name: it could lead outside the pictures folder; the "
                                 "recipe is copied without it."))
            << log.toStdString();
    }
    EXPECT_EQ(Stored("Plain").value(8), "kale.jpg");
    EXPECT_TRUE(QDir(PicturesDirectory).entryList(QDir::Files).isEmpty());

    // Exported afterwards, nothing of the file outside goes along.
    const QString exported = run.folder.File("all.sbxml");
    ASSERT_EQ(ExportSkilletBinderFile(exported, "SELECT * FROM recipes"), 7);
    const QByteArray written = TestSupport::ReadBytes(exported);
    EXPECT_FALSE(written.contains(secret));
    EXPECT_FALSE(written.contains(secret.toBase64().left(24)));
}

// The database in use chosen in the window, by any spelling of its path or
// through a link, is refused at once: attached to itself it would wait on
// its own lock at the first copy. Nothing is attached and another file can
// be opened next; after "Open other recipe file" the file now in use is the
// one refused.
TEST(Transfer, TheDatabaseInUseIsNotAttachedToItself)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString own = run.folder.File("Database/Skillet_Binder_v1.40b.sqlite");
    ASSERT_TRUE(QDir().mkpath(run.folder.File("Links")));
    ASSERT_TRUE(TestSupport::Link(own, run.folder.File("Links/mine.sqlite")));
    ASSERT_EQ(::link(QFile::encodeName(own).constData(),
                     QFile::encodeName(run.folder.File("Links/hard.sqlite")).constData()),
              0);
    const QString other = run.folder.File("Database/other.sqlite");
    MakeOtherDatabase(other, {Recipe("Rice", "1")});
    const QString spellings[] = {
        own,
        run.folder.File("Database/./Skillet_Binder_v1.40b.sqlite"),
        run.folder.File("Database/../Database/Skillet_Binder_v1.40b.sqlite"),
        run.folder.File("Links/mine.sqlite"),
        run.folder.File("Links/hard.sqlite"),
    };
    run.Send(MenuEvent, MainWindow, 0, TransferCommand);
    ASSERT_TRUE(WindowExists(TransferWindow));
    for (const QString &path : spellings) {
        SCOPED_TRACE(path.toStdString());
        CountedLockWaits waits;
        run.dialogs.files = {{{path}, 0}};
        Click(run, TransferOpenButton);
        EXPECT_EQ(waits.Count(), 0);
        EXPECT_EQ(GetWindowTitle(TransferWindow), Title + ", Could not attach:  [" + GetFileNamePart(path) +
                                                      "]  as second database: it is the database in use.");
        EXPECT_EQ(Level(), "Error");
        EXPECT_EQ(Message(), "Could not attach: " + path + " (it is the database in use).");
        EXPECT_TRUE(TransferDatabaseFile.isEmpty());
        EXPECT_EQ(AttachedSchemas(RecipeDatabase), QStringList({"main"}));
        EXPECT_EQ(CountGadgetItems(TransferList), 0);
    }
    run.dialogs.files = {{{other}, 0}};
    Click(run, TransferOpenButton);
    EXPECT_EQ(GetWindowTitle(TransferWindow), Title + ", Attached database:  [other.sqlite]  as second database.");
    EXPECT_EQ(Column(TransferList), QStringList({"Rice"}));
    Click(run, TransferCloseButton);
    run.Send(MenuEvent, TransferWindow, 0, TransferEscape);

    // Another recipe file in use: that one is refused, the program's own
    // file is another file now and can be copied from.
    run.dialogs.files = {{{other}, 0}};
    run.Send(MenuEvent, MainWindow, 0, OpenCommand);
    ASSERT_NE(RecipeDatabase, MasterDatabase);
    run.Send(MenuEvent, MainWindow, 0, TransferCommand);
    ASSERT_TRUE(WindowExists(TransferWindow));
    run.dialogs.files = {{{run.folder.File("Database/../Database/other.sqlite")}, 0}};
    Click(run, TransferOpenButton);
    EXPECT_EQ(Message(), "Could not attach: " + run.folder.File("Database/../Database/other.sqlite") +
                             " (it is the database in use).");
    EXPECT_EQ(AttachedSchemas(RecipeDatabase), QStringList({"main"}));
    run.dialogs.files = {{{own}, 0}};
    Click(run, TransferOpenButton);
    EXPECT_EQ(TransferDatabaseFile, own);
}

} // namespace
