// Opening and closing secondary windows over the running program, the help
// window over another one, and the balloon tooltips.
#include "ProgramSupport.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <initializer_list>

using TestSupport::ProgramRun;

namespace {

// 2013-02-24 16:05:09.
constexpr qint64 FixedNow = 1361721909;

class SecondaryWindows : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests([] { return FixedNow; }); }
    void TearDown() override { SetClockForTests(nullptr); }
};

// A small opener as every feature writes one: the check, the layout (a
// label per gadget number), then the shared steps.
bool OpenStandIn(int window, const QString &title, std::initializer_list<int> gadgets = {}, int width = 300)
{
    if (!OpenSecondaryWindowCheck(window))
        return false;
    if (!OpenOwnedWindow(window, 0, 0, width, 200, QString(), WindowCaptionClose | WindowCentredOnParent,
                         GetWindowHandle(MainWindow))) {
        ReportWindowNotOpened("StandIn()");
        return false;
    }
    int y = 0;
    for (int gadget : gadgets)
        CreateLabel(gadget, 5, y++ % 150, 100, 20, QString::number(gadget));
    SecondaryWindowOpened(window, title);
    return true;
}

void PressKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

// Three recipes in the database and in the list, as the loader shows them
// (after the load of start-up is applied).
void FillRecipeList(ProgramRun &run)
{
    run.Pump();
    ClearGadgetItems(RecipeList);
    for (int i = 1; i <= 3; ++i) {
        const QString title = QString("Recipe %1").arg(i);
        ASSERT_TRUE(RunDatabaseUpdateWithValues(
            RecipeDatabase,
            "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
            "PictureName, LastUpdate, Favourite, Deleted) VALUES('', '', ?, '', '', '', '', '', '', '', '0', '0')",
            {title}));
        AddGadgetItem(RecipeList, -1, title + "\n0\n0\n" + DatabaseLastInsertRowId());
    }
}

// Runs exactly one posted event through the dispatcher, so the information
// bar shows what that event left there.
void DispatchOne(int event, int window, int menuItem)
{
    ClearEvents();
    PostEvent(event, window, 0, menuItem);
    const int e = PollEvent();
    ASSERT_EQ(e, event);
    Dispatch(e);
}

// The item of the next menu event waiting (focus reports are skipped), 0
// when there is none.
int NextMenuEvent()
{
    while (int e = PollEvent())
        if (e == MenuEvent)
            return GetEventMenuItem();
    return 0;
}

QList<int> ToolTipGadgets(int window)
{
    QList<int> gadgets;
    for (const ToolTipEntry &e : ToolTipList)
        if (e.window == window)
            gadgets.append(e.gadget);
    return gadgets;
}

TEST_F(SecondaryWindows, OpenWindowHoldsTheMainWindowUntilEscapeClosesIt)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    FillRecipeList(run);

    struct Case {
        int window;
        const char *title;
        int escape;
        bool pressEscape; // the key itself rather than its posted event
        const char *closed;
    };
    const Case cases[] = {
        {AboutWindow, "About Skillet Binder", 344, false, "Window () closed, resources freed."},
        {QuickImportWindow, "Quick import recipe files", 354, true,
         "Window (Quick import recipe files) closed, resources freed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        run.Pump();
        CurrentLine = 1; // the row the window is opened for
        CurrentRecord = "2";
        ASSERT_TRUE(OpenStandIn(c.window, c.title, {c.window == AboutWindow ? 133 : 255}));
        run.Pump();

        EXPECT_EQ(FormOpen, 1);
        EXPECT_EQ(GetWindowTitle(c.window), c.title);
        EXPECT_EQ(FormTitle, c.window == AboutWindow ? QString() : QString(c.title));
        QWidget *main = GetWindowHandle(MainWindow);
        EXPECT_TRUE(IsWindowDisabled(MainWindow));

        // The main window takes no input: neither Alt+X nor its close box.
        PressKey(GetGadgetHandle(QuickSearchText), Qt::Key_X, Qt::AltModifier);
        main->windowHandle()->close();
        run.Pump();
        EXPECT_EQ(ProgramQuit, 0);
        EXPECT_TRUE(WindowExists(c.window));

        // Window 1 is never closed this way.
        CloseMyWindow(MainWindow);
        EXPECT_EQ(FormOpen, 1);
        EXPECT_TRUE(WindowExists(c.window));

        // Any other opener is refused while the window is open.
        EXPECT_FALSE(OpenStandIn(RecipeFormWindow, "Add new SkilletBinder entry"));
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Another program window is still open, close that one first.");
        EXPECT_FALSE(OpenStandIn(FindWindow, "Advanced find"));
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Another program window is still open.");
        EXPECT_FALSE(OpenStandIn(SetupWindow, "Setup"));
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Another program window is still open.");
        EXPECT_FALSE(WindowExists(RecipeFormWindow));
        EXPECT_FALSE(WindowExists(FindWindow));
        EXPECT_EQ(FormTitle, c.window == AboutWindow ? QString() : QString(c.title));

        if (c.pressEscape) {
            ClearEvents();
            PressKey(GetGadgetHandle(255), Qt::Key_Escape);
            ASSERT_EQ(NextMenuEvent(), c.escape);
            Dispatch(MenuEvent);
        } else {
            DispatchOne(MenuEvent, c.window, c.escape);
        }
        EXPECT_FALSE(WindowExists(c.window));
        EXPECT_FALSE(IsWindowDisabled(MainWindow));
        EXPECT_EQ(GetGadgetState(RecipeList), 1);
        EXPECT_EQ(FormOpen, 0);
        EXPECT_EQ(CurrentLine, -1);
        EXPECT_EQ(CurrentRecord, QString());
        EXPECT_EQ(FormTitle, QString());
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Information");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), c.closed);

        // Input reaches the main window again.
        PressKey(GetGadgetHandle(QuickSearchText), Qt::Key_X, Qt::AltModifier);
        run.Pump();
        EXPECT_EQ(ProgramQuit, 1);
        ProgramQuit = 0;
    }
}

TEST_F(SecondaryWindows, CloseBoxClosesAndAWindowForNoRowKeepsTheSelection)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    FillRecipeList(run);
    run.Pump();
    // CurrentLine starts at 0: the first close selects row 0.
    ASSERT_EQ(CurrentLine, 0);
    ASSERT_TRUE(OpenStandIn(AboutWindow, "About Skillet Binder"));
    GetWindowHandle(AboutWindow)->windowHandle()->close();
    run.Pump();
    EXPECT_FALSE(WindowExists(AboutWindow));
    EXPECT_EQ(GetGadgetState(RecipeList), 0);

    // A window opened for no row (CurrentLine -1) leaves the row that is
    // selected and shown as it is, and so does one whose row is gone.
    for (int line : {-1, 7}) {
        SetGadgetState(RecipeList, 2);
        run.Pump();
        CurrentLine = line;
        ASSERT_TRUE(OpenStandIn(AboutWindow, "About Skillet Binder"));
        run.Send(MenuEvent, AboutWindow, 0, 344);
        EXPECT_EQ(GetGadgetState(RecipeList), 2) << line;
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(GetGadgetItemState(RecipeList, row) & ItemStateSelected, row == 2 ? ItemStateSelected : 0)
                << row;
    }

    // Closing a window that is not open still restores the main window.
    FormOpen = 1;
    SetWindowDisabled(MainWindow, 1);
    FormTitle = "Gone";
    CloseMyWindow(PrintWindow);
    EXPECT_EQ(FormOpen, 0);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Window (Gone) closed, resources freed.");
}

// The row shown selected is the row the commands act on, whatever windows
// were opened and closed meanwhile.
TEST_F(SecondaryWindows, AfterWindowsCloseTheCommandsActOnTheRowShownSelected)
{
    constexpr int AddShortcut = 323;              // Ctrl+A
    constexpr int CopyShortcut = 324;             // Ctrl+C
    constexpr int EditShortcut = 326;             // Ctrl+E
    constexpr int EditInstructionsShortcut = 327; // Ctrl+I
    constexpr int FindShortcut = 328;             // Ctrl+F
    constexpr int TransferShortcut = 333;         // Ctrl+R
    constexpr int AboutShortcut = 340;            // Alt+A
    constexpr int SetupShortcut = 339;            // F7
    constexpr int ExportCommand = 320;            // Alt+E
    constexpr int FindReturn = 346;
    struct Step {
        int open;       // the main window's command
        int window;     // the window it opens
        int inside;     // an event in that window before Escape; 0 for none
        int escape;
    };
    const Step edit = {EditShortcut, RecipeFormWindow, 0, 343};
    const Step add = {AddShortcut, RecipeFormWindow, 0, 343};
    const Step find = {FindShortcut, FindWindow, 0, 345};
    const Step findAndList = {FindShortcut, FindWindow, FindReturn, 345};
    const Step exportForm = {ExportCommand, ExportWindow, 0, 349};
    const Step about = {AboutShortcut, AboutWindow, 0, 344};
    const Step setup = {SetupShortcut, SetupWindow, 0, 347};
    const Step instructions = {EditInstructionsShortcut, InstructionsWindow, 0, 352};
    const Step transfer = {TransferShortcut, TransferWindow, 0, 355};
    struct Case {
        const char *name;
        QList<Step> steps;
        const char *selected; // the title of the row selected and shown after them
    };
    const Case cases[] = {
        {"edit, then add cancelled", {edit, add}, "Recipe 2"},
        {"find, then export", {find, exportForm}, "Recipe 2"},
        {"add twice", {add, add}, "Recipe 2"},
        {"instructions, setup, transfer, about", {instructions, setup, transfer, about}, "Recipe 2"},
        // The find lists one recipe and selects it: that row is the one.
        {"find listing one recipe, then export", {findAndList, exportForm}, "Recipe 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        ASSERT_EQ(run.started, 1);
        FillRecipeList(run);
        SetGadgetState(RecipeList, 1);
        run.Pump();
        ASSERT_EQ(GetGadgetText(TitleField), "Recipe 2");
        FindWindowFindType = 0;  // Sounds like
        FindWindowFindField = 3; // Title
        FindWindowFindText = "Recipe 3";
        FindWindowCloseMode = 0;

        for (const Step &step : c.steps) {
            run.Send(MenuEvent, MainWindow, 0, step.open);
            ASSERT_TRUE(WindowExists(step.window)) << step.open;
            if (step.inside)
                run.Send(MenuEvent, step.window, 0, step.inside);
            run.Send(MenuEvent, step.window, 0, step.escape);
            ASSERT_FALSE(WindowExists(step.window)) << step.open;
        }

        const int row = int(GetGadgetState(RecipeList));
        ASSERT_GE(row, 0);
        EXPECT_EQ(GetGadgetItemText(RecipeList, row, 0), c.selected);
        EXPECT_EQ(GetGadgetText(TitleField), c.selected);
        run.Send(MenuEvent, MainWindow, 0, CopyShortcut);
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
                  "Record number: " + GetGadgetItemText(RecipeList, row, RecordColumn) + " copied to the clipboard.");
        run.Send(MenuEvent, MainWindow, 0, EditShortcut);
        ASSERT_TRUE(WindowExists(RecipeFormWindow));
        EXPECT_EQ(GetGadgetText(FormTitleField), c.selected);
        run.Send(MenuEvent, RecipeFormWindow, 0, 343);
        EXPECT_EQ(GetGadgetState(RecipeList), row);
    }
}

TEST_F(SecondaryWindows, LayoutThatFailsIsReportedAndChangesNothing)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_TRUE(OpenSecondaryWindowCheck(AboutWindow));
    ASSERT_EQ(OpenOwnedWindow(AboutWindow, 0, 0, -1, -1, QString(), 0, nullptr), nullptr);
    ReportWindowNotOpened("AboutRecipes()");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "The program window could not be opened.");
    EXPECT_TRUE(TestSupport::ReadBytes(ErrorLogFile).contains("AboutRecipes()"));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
}

TEST_F(SecondaryWindows, HelpOverAnotherWindowClosesAloneAndLeavesItsState)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    FillRecipeList(run);
    run.Pump();
    CurrentLine = 2;
    CurrentRecord = "3";
    ASSERT_TRUE(OpenStandIn(RecipeFormWindow, "Edit old SkilletBinder entry", {108}));

    // Help is never refused; over the form it takes none of the shared state.
    ASSERT_TRUE(OpenStandIn(HelpWindow, "Showing SkilletBinder help for: RecipeData"));
    EXPECT_EQ(GetWindowTitle(HelpWindow), "Showing SkilletBinder help for: RecipeData");
    EXPECT_EQ(FormTitle, "Edit old SkilletBinder entry");
    EXPECT_EQ(FormOpen, 1);
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    EXPECT_FALSE(IsWindowDisabled(RecipeFormWindow));

    DispatchOne(MenuEvent, HelpWindow, 350);
    EXPECT_FALSE(WindowExists(HelpWindow));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Window (Showing SkilletBinder help for: RecipeData) closed, resources freed.");
    EXPECT_TRUE(WindowExists(RecipeFormWindow));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_EQ(FormTitle, "Edit old SkilletBinder entry");
    EXPECT_EQ(CurrentLine, 2);
    EXPECT_EQ(CurrentRecord, "3");
    EXPECT_TRUE(IsWindowDisabled(MainWindow));

    // The form itself still closes with the whole restore.
    DispatchOne(MenuEvent, RecipeFormWindow, 343);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(GetGadgetState(RecipeList), 2);
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Window (Edit old SkilletBinder entry) closed, resources freed.");
    EXPECT_EQ(FormOpen, 0);
}

TEST_F(SecondaryWindows, HelpOutlivingTheWindowBelowItRestoresNothingOnClose)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    FillRecipeList(run);
    run.Pump();
    ASSERT_TRUE(OpenStandIn(ExportWindow, "Export recipes"));
    ASSERT_TRUE(OpenStandIn(HelpWindow, "Showing SkilletBinder help for: RecipeExport"));
    run.Send(MenuEvent, ExportWindow, 0, 349);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));

    // Meanwhile the user picks a row and opens another window.
    SetGadgetState(RecipeList, 1);
    CurrentLine = 1;
    ASSERT_TRUE(OpenStandIn(PrintWindow, "Print Selected Recipe"));
    run.Send(CloseWindowEvent, HelpWindow);
    EXPECT_FALSE(WindowExists(HelpWindow));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_EQ(FormTitle, "Print Selected Recipe");
    EXPECT_EQ(CurrentLine, 1);
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    run.Send(MenuEvent, PrintWindow, 0, 353);
    EXPECT_EQ(GetGadgetState(RecipeList), 1);
}

TEST_F(SecondaryWindows, HelpFromTheMainWindowHoldsItLikeAnyOther)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump(); // the start-up load's report must not replace the one under test
    ASSERT_TRUE(OpenStandIn(HelpWindow, "Showing SkilletBinder help for: SkilletBinder"));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_EQ(FormTitle, "Showing SkilletBinder help for: SkilletBinder");
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    EXPECT_FALSE(OpenStandIn(AboutWindow, "About Skillet Binder"));

    // Return is the help window's search.
    auto *field = CreateEditField(237, 5, 5, 100, 20, QString());
    ClearEvents();
    PressKey(field, Qt::Key_Return);
    EXPECT_EQ(NextMenuEvent(), 351);

    run.Send(MenuEvent, HelpWindow, 0, 350);
    EXPECT_FALSE(WindowExists(HelpWindow));
    EXPECT_EQ(FormOpen, 0);
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Window (Showing SkilletBinder help for: SkilletBinder) closed, resources freed.");
}

// ---- tooltips -----------------------------------------------------------------

TEST_F(SecondaryWindows, NoTooltipsWhileTheOptionIsOff)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ASSERT_EQ(ToolTips, 0);
    ASSERT_TRUE(OpenStandIn(QuickImportWindow, "Quick import recipe files", {255, 257, 258, 265}));
    SelectWindowToolTips(MainWindow);
    EXPECT_TRUE(ToolTipList.isEmpty());
    EXPECT_TRUE(GetGadgetHandle(255)->toolTip().isEmpty());
    EXPECT_TRUE(GetGadgetHandle(RecipeList)->toolTip().isEmpty());
}

TEST_F(SecondaryWindows, MainWindowTooltipsAreMadeOnceAndRemovedWithTheirWindowOnly)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ToolTips = 1;
    SelectWindowToolTips(MainWindow);
    const QList<int> mainGadgets = {34, 74, 54, 55, 56, 59, 60, 61, 62, 63, 64, 67, 70, 71};
    EXPECT_EQ(ToolTipGadgets(MainWindow), mainGadgets);
    EXPECT_EQ(GetGadgetHandle(RecipeList)->toolTip(),
              ToolTipHtml("Double left click on a recipe to edit it. Double right click on the list to add a new "
                          "recipe."));
    EXPECT_EQ(GetGadgetHandle(QuickSearchText)->toolTip(),
              ToolTipHtml("Type in a partial recipe name to be found and then press Return."));

    // Asking again changes nothing; a pair is never made twice.
    SetGadgetToolTip(ExitButton, "changed by hand");
    SelectWindowToolTips(MainWindow);
    MyBalloonToolTips(MainWindow, ExitButton, "Another text");
    EXPECT_EQ(ToolTipGadgets(MainWindow), mainGadgets);
    EXPECT_EQ(GetGadgetHandle(ExitButton)->toolTip(), ToolTipHtml("changed by hand"));

    // A secondary window's tooltips come and go with it, twice over.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(OpenStandIn(QuickImportWindow, "Quick import recipe files", {255, 257, 258, 265, 256}));
        EXPECT_EQ(ToolTipGadgets(QuickImportWindow), QList<int>({255, 257, 258, 265})) << round;
        EXPECT_EQ(GetGadgetHandle(257)->toolTip(), ToolTipHtml("Run the import process on the selected files."));
        EXPECT_TRUE(GetGadgetHandle(256)->toolTip().isEmpty());
        run.Send(MenuEvent, QuickImportWindow, 0, 354);
        EXPECT_TRUE(ToolTipGadgets(QuickImportWindow).isEmpty());
        EXPECT_EQ(ToolTipGadgets(MainWindow), mainGadgets);
    }

    RemoveToolTipW(MainWindow);
    EXPECT_TRUE(ToolTipList.isEmpty());
    EXPECT_TRUE(GetGadgetHandle(RecipeList)->toolTip().isEmpty());
}

TEST_F(SecondaryWindows, EachWindowGetsItsOwnTooltipsInOrder)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ToolTips = 1;
    struct Expected {
        int window;
        QList<int> gadgets;
    };
    const Expected expected[] = {
        {RecipeFormWindow, {117, 107, 108, 115, 116, 111, 118}},
        {FindWindow, {135, 136, 137, 153, 154, 155, 156, 157, 148, 149, 150, 141, 142, 145}},
        {SetupWindow, {164, 165, 166, 172, 173, 177, 178, 184}},
        {PrintWindow, {193, 194, 195, 201}},
        {PictureWindow, {207}},
        {ExportWindow, {209, 210, 211, 214, 215, 218, 223, 224, 225, 226}},
        {InstructionsWindow, {244, 245, 251}},
        {QuickImportWindow, {255, 257, 258, 265}},
        // Windows without tooltips, whatever the option says.
        {AboutWindow, {}},
        {ImportProgressWindow, {}},
        {HelpWindow, {}},
        {TransferWindow, {}},
    };
    for (const Expected &e : expected) {
        // Every gadget number a secondary window may have.
        ASSERT_TRUE(OpenSecondaryWindowCheck(e.window));
        ASSERT_TRUE(OpenOwnedWindow(e.window, 0, 0, 300, 200, QString(), 0, GetWindowHandle(MainWindow)));
        for (int gadget = 100; gadget <= 300; ++gadget)
            CreateLabel(gadget, 0, 0, 10, 10, QString());
        SecondaryWindowOpened(e.window, "Window");
        EXPECT_EQ(ToolTipGadgets(e.window), e.gadgets) << e.window;
        CloseMyWindow(e.window);
        EXPECT_TRUE(ToolTipList.isEmpty()) << e.window;
    }

    // The texts are the program's own, slips included.
    ASSERT_TRUE(OpenStandIn(SetupWindow, "Setup", {166, 172}));
    EXPECT_EQ(GetGadgetHandle(166)->toolTip(),
              ToolTipHtml("Check this option to show the import counter during operationr ather than updating the "
                          "main form."));
    EXPECT_EQ(GetGadgetHandle(172)->toolTip(),
              ToolTipHtml("Check this box to limit the number of recipes show for the find operation."));
    run.Send(MenuEvent, SetupWindow, 0, 347);
    ASSERT_TRUE(OpenStandIn(ExportWindow, "Export", {209, 226}));
    EXPECT_EQ(GetGadgetHandle(209)->toolTip(), ToolTipHtml("Select the type of SQL Find to be performed."));
    EXPECT_EQ(GetGadgetHandle(226)->toolTip(),
              ToolTipHtml("Select the type of file that you wish to export to. Only SkilletBinder XML output is "
                          "currently supported."));
}

} // namespace
