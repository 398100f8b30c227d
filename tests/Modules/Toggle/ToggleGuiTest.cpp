// The Setup toggles and the recipe list's display mode: each change is in
// the Settings row at once, marked in both menus, and back after a restart.
#include "ProgramSupport.h"

#include "Modules/Database/OutsideConnection.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Menus.h"
#include "Toolkit/Windows.h"

#include <gtest/gtest.h>

using TestSupport::OutsideConnection;
using TestSupport::ProgramRun;

namespace {

constexpr qint64 FixedNow = 1361721909; // Sunday 24 February 2013
constexpr int DisplayModeCommand = 331; // Ctrl+S

struct Toggle {
    const char *column;
    qint64 *option;
    int menuItem;
    int shortcut;
    int popupItem;
    const char *on;
    const char *off;
};

const Toggle Toggles[] = {
    {"FormFade", &FormFade, 24, 334, 377, "Fading of forms in and out of the screen has now been turned on.",
     "Fading of forms in and out of the screen has now been turned off."},
    {"MessageSave", &MessageSave, 25, 335, 378, "The record save message will now be be shown.",
     "The record save message will no longer be shown."},
    {"ScreenSnap", &ScreenSnap, 26, 336, 379, "Snapping forms to borders has now been turned on.",
     "Snapping forms to borders has now been turned off."},
    {"ShowClock", &ShowClock, 27, 337, 380, "Updating time in window titlebar has been turned on.",
     "Updating time in window titlebar has been turned off."},
    {"ToolTips", &ToolTips, 28, 338, 381, "The global form tool tips have now been turned on.",
     "The global form tool tips have now been turned off."},
};

// The Settings row as another program sees it: written, not just in memory.
QString Stored(ProgramRun &run, const QString &column)
{
    OutsideConnection own(run.folder.File("Database/Skillet_Binder_v1.40b.sqlite"));
    return own.Value("SELECT " + column + " FROM Settings WHERE Record = 1");
}

// Runs one command without the list's reload that may follow it.
void RunCommandOnly(int item)
{
    PostEvent(MenuEvent, MainWindow, 0, item);
    ASSERT_EQ(PollEvent(), MenuEvent);
    Dispatch(MenuEvent);
}

int MainWindowToolTips()
{
    int n = 0;
    for (const ToolTipEntry &entry : ToolTipList)
        n += entry.window == MainWindow;
    return n;
}

QStringList ListTitles()
{
    QStringList titles;
    for (int row = 0; row < CountGadgetItems(RecipeList); ++row)
        titles << GetGadgetItemText(RecipeList, row, 0);
    return titles;
}

class SetupToggles : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests([] { return FixedNow; }); }
    void TearDown() override { SetClockForTests(nullptr); }
};

TEST_F(SetupToggles, EachTogglesItsOptionStoresItAndMarksBothMenus)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    for (const Toggle &t : Toggles) {
        RunCommandOnly(t.menuItem);
        EXPECT_EQ(*t.option, 1) << t.column;
        EXPECT_EQ(Stored(run, t.column), "1") << t.column;
        EXPECT_EQ(GetMenuItemChecked(MainMenu, t.menuItem), 1) << t.column;
        EXPECT_EQ(GetMenuItemChecked(RecipeListPopupMenu, t.popupItem), 1) << t.column;
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), t.on);

        // The key and the pop-up item reach the same toggle.
        RunCommandOnly(t.shortcut);
        EXPECT_EQ(*t.option, 0) << t.column;
        EXPECT_EQ(Stored(run, t.column), "0") << t.column;
        EXPECT_EQ(GetMenuItemChecked(MainMenu, t.menuItem), 0) << t.column;
        EXPECT_EQ(GetMenuItemChecked(RecipeListPopupMenu, t.popupItem), 0) << t.column;
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), t.off);
        RunCommandOnly(t.popupItem);
        EXPECT_EQ(*t.option, 1) << t.column;
        RunCommandOnly(t.popupItem);
        EXPECT_EQ(*t.option, 0) << t.column;
    }
}

TEST_F(SetupToggles, AValueSetOutsideTheProgramIsLeftAlone)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ScreenSnap = 2;
    RunCommandOnly(26);
    EXPECT_EQ(ScreenSnap, 2);
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "");
    EXPECT_EQ(GetMenuItemChecked(MainMenu, 26), 1);
}

TEST_F(SetupToggles, ClockAndTooltipsFollowTheirToggles)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString dateOnly = GetWindowTitle(MainWindow);
    EXPECT_EQ(MainWindowToolTips(), 0);
    RunCommandOnly(28);
    EXPECT_GT(MainWindowToolTips(), 0);
    RunCommandOnly(28);
    EXPECT_EQ(MainWindowToolTips(), 0);

    RunCommandOnly(27);
    SetWindowTitle(MainWindow, "a title with the time");
    RunCommandOnly(27);
    EXPECT_EQ(GetWindowTitle(MainWindow), dateOnly);
}

TEST_F(SetupToggles, DisplayModeCyclesStoresAndReloads)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    for (const char *row : {"'Plain', '0', '0'", "'Liked', '1', '0'", "'Gone', '1', '1'"})
        ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, QString("INSERT INTO Recipes(Title, Favourite, Deleted, "
                                                              "Categories, Ingredients, Instructions) VALUES(") +
                                                          row + ", '', '', '')"));
    StartRecipeListLoad();
    run.Pump();
    EXPECT_EQ(ListTitles(), QStringList({"Gone", "Liked", "Plain"}));

    struct Step {
        qint64 mode;
        const char *message;
        QStringList titles;
    };
    const Step steps[] = {{1, "Showing favourite recipes.", {"Liked"}},
                          {2, "Showing deleted recipes.", {"Gone"}},
                          {0, "Showing all recipes, Normal mode.", {"Gone", "Liked", "Plain"}}};
    for (const Step &s : steps) {
        RunCommandOnly(DisplayModeCommand);
        EXPECT_EQ(LastDisplayMode, s.mode);
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), s.message);
        EXPECT_EQ(Stored(run, "LastDisplayMode"), QString::number(s.mode));
        run.Pump();
        EXPECT_EQ(ListTitles(), s.titles) << s.message;
    }
}

TEST_F(SetupToggles, TogglesAndDisplayModeSurviveARestartWithoutShutdown)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "INSERT INTO Recipes(Title, Favourite, Deleted, Categories, "
                                                  "Ingredients, Instructions) VALUES('Liked', '1', '0', '', '', ''), "
                                                  "('Plain', '0', '0', '', '', '')"));
    run.Pump();
    RunCommandOnly(25);                 // save messages on
    RunCommandOnly(28);                 // tooltips on
    RunCommandOnly(DisplayModeCommand); // favourites
    run.Pump();
    // The program ends without its shutdown, as after a crash: nothing is
    // saved at exit.
    EndProgram();
    ResetGlobals();

    run.started = StartUp();
    ASSERT_EQ(run.started, 1);
    run.Pump();
    EXPECT_EQ(MessageSave, 1);
    EXPECT_EQ(ToolTips, 1);
    EXPECT_EQ(FormFade, 0);
    EXPECT_EQ(LastDisplayMode, 1);
    for (int item : {25, 28})
        EXPECT_EQ(GetMenuItemChecked(MainMenu, item), 1) << item;
    for (int item : {378, 381})
        EXPECT_EQ(GetMenuItemChecked(RecipeListPopupMenu, item), 1) << item;
    EXPECT_EQ(GetMenuItemChecked(MainMenu, 24), 0);
    EXPECT_GT(MainWindowToolTips(), 0);
    EXPECT_EQ(ListTitles(), QStringList({"Liked"}));
}

} // namespace
