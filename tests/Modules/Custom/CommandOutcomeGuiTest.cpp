// What the information bar ends on once a command's work is done, the list
// it reloads and the recipe it shows again included: the command's own
// outcome, and never an Information report over its warning or error.
#include "RecipeListSupport.h"

#include "Modules/Database/OutsideConnection.h"
#include "Toolkit/Windows.h"

#include <functional>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

constexpr int ClearCommand = 316;       // Alt+C
constexpr int OpenCommand = 317;        // Alt+O
constexpr int ReopenCommand = 318;      // Alt+R
constexpr int VacuumCommand = 319;      // Alt+V
constexpr int ImportCommand = 321;      // Alt+I
constexpr int FindShortcut = 328;       // Ctrl+F
constexpr int DisplayModeCommand = 331; // Ctrl+S
constexpr int FindReturn = 346;
constexpr int MealMasterPattern = 3;

const char *const OtherRecipesTable =
    "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
    "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT, "
    "Record INTEGER PRIMARY KEY AUTOINCREMENT, UNIQUE(Title,Categories,Ingredients,Instructions) ON CONFLICT FAIL)";

QString OtherFile(ProgramRun &run)
{
    return run.folder.File("Database/other.sqlite");
}

void MakeOtherFile(ProgramRun &run)
{
    OutsideConnection other(OtherFile(run), true);
    ASSERT_TRUE(other.Run(OtherRecipesTable));
    ASSERT_TRUE(other.Run("INSERT INTO Recipes(Title, Favourite, Deleted) VALUES('Other pie', '0', '0')"));
    ASSERT_TRUE(other.Run("INSERT INTO Recipes(Title, Favourite, Deleted) VALUES('Other cake', '0', '0')"));
}

TEST(CommandOutcome, TheBarEndsOnWhatTheCommandReported)
{
    struct Case {
        const char *name;
        std::function<void(ProgramRun &)> command;
        const char *level;
        std::function<QString(ProgramRun &)> message;
        const char *count; // "" when the count is not the point
    };
    const auto send = [](int window, int item) {
        return [window, item](ProgramRun &run) { run.Send(MenuEvent, window, 0, item); };
    };
    const auto answered = [](int answer, int item) {
        return [answer, item](ProgramRun &run) {
            run.dialogs.buttons = {answer};
            run.Send(MenuEvent, MainWindow, 0, item);
        };
    };
    const auto text = [](const char *t) { return [t](ProgramRun &) { return QString(t); }; };

    const Case cases[] = {
        {"vacuum", answered(MessageResultYes, VacuumCommand), "Information",
         text("Successfully vacuumed wasted space from the database."), "2 Recipes"},
        {"vacuum refused", answered(MessageResultNo, VacuumCommand), "Information",
         text("Nothing to do, user aborted the vacuum process."), "3 Recipes"},
        {"vacuum of a read-only database",
         [](ProgramRun &run) {
             ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "PRAGMA query_only = 1"));
             run.dialogs.buttons = {MessageResultYes};
             run.Send(MenuEvent, MainWindow, 0, VacuumCommand);
         },
         "Error",
         text("Could not successfully remove deleted recipes from the database.attempt to write a readonly database"),
         "3 Recipes"},
        {"empty", answered(MessageResultYes, ClearCommand), "Warning", text("Recipe database was successfully emptied."),
         "0 Recipes"},
        {"open other",
         [](ProgramRun &run) {
             MakeOtherFile(run);
             run.dialogs.files = {{{OtherFile(run)}, 0}};
             run.Send(MenuEvent, MainWindow, 0, OpenCommand);
         },
         "Information", [](ProgramRun &run) { return "Loaded: " + OtherFile(run) + " database."; }, "2 Recipes"},
        {"reopen", send(MainWindow, ReopenCommand), "Information",
         text("Welcome to Skillet Binder v1.40b, Have a nice day."), "3 Recipes"},
        {"display mode", send(MainWindow, DisplayModeCommand), "Information", text("Showing favourite recipes."),
         "1 Recipe"},
        {"advanced find without a match",
         [](ProgramRun &run) {
             run.Send(MenuEvent, MainWindow, 0, FindShortcut);
             ASSERT_TRUE(WindowExists(FindWindow));
             SetGadgetText(FindTypeCombo, "Equal to");
             SetGadgetText(FindTextField, "Nothing of the kind");
             run.Send(MenuEvent, FindWindow, 0, FindReturn);
         },
         "Information", text("No recipe matches the search."), "0 Recipes"},
        // All three match, but a limit of 0 lists none: not "no match".
        {"advanced find limited to 0",
         [](ProgramRun &run) {
             run.Send(MenuEvent, MainWindow, 0, FindShortcut);
             ASSERT_TRUE(WindowExists(FindWindow));
             SetGadgetText(FindTypeCombo, "Sounds like");
             SetGadgetText(FindTextField, "");
             SetGadgetState(FindLimitBox, 1);
             SetGadgetState(FindLimitSpin, 0);
             run.Send(MenuEvent, FindWindow, 0, FindReturn);
         },
         "Information", text("No recipe is listed: the number of results is limited to 0."), "0 Recipes"},
        {"import",
         [](ProgramRun &run) {
             ASSERT_TRUE(WriteBytes(run.folder.File("a.mmf"),
                                    "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Onion Soup\r\n"
                                    " Categories: Soups\r\n      Yield: 2 servings\r\n\r\n      1 c  onions\r\n"
                                    "\r\n  Heat and serve.\r\nMMMMM\r\n"));
             run.dialogs.files = {{{run.folder.File("a.mmf")}, MealMasterPattern}};
             run.Send(MenuEvent, MainWindow, 0, ImportCommand);
         },
         "Information",
         text("Finished importing 4 Recipes. Stored 1, duplicates skipped 0, failed 0, damaged or untitled skipped 0."),
         "4 Recipes"},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        InsertRecipe({"Soup"});
        InsertRecipe({"Pie", "1"});
        InsertRecipe({"Old stew", "0", "1"});
        ListAll(run);
        // A recipe is shown, so a reselection would report over the outcome.
        ASSERT_TRUE(InfoText().startsWith("Recipe: ")) << InfoText().toStdString();

        c.command(run);
        Settle(run);
        EXPECT_EQ(InfoLevel(), c.level);
        EXPECT_EQ(InfoText(), c.message(run));
        if (*c.count)
            EXPECT_EQ(GetGadgetText(InfoBarCountLabel), c.count);
    }
}

} // namespace
