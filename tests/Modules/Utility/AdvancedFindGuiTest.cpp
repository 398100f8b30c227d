// The advanced find window run through the whole program: the form filled
// from the options, Find and Return listing what the form asks for.
#include "RecipeListSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Setup/Setup.h"
#include "Modules/Utility/AdvancedFind.h"
#include "Toolkit/Windows.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

constexpr int FindShortcut = 328; // Ctrl+F
constexpr int FindEscape = 345;
constexpr int FindReturn = 346;
constexpr int EditShortcut = 326;
constexpr int Title = 3, Ingredients = 7, AllFields = 0;
constexpr int SortTitle = 2;

class AdvancedFind : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(run.started, 1);
        Settle(run); // the start-up load
        // Start from a form that lists titles with the plain comparisons.
        FindWindowFindType = 0;
        FindWindowSortField = SortTitle;
        FindWindowSortDirection = 0;
        FindWindowFindMode = 0;
        FindWindowQueryReturnLimit = 0;
        FindWindowCloseMode = 0;
    }

    void Open()
    {
        run.Send(MenuEvent, MainWindow, 0, FindShortcut);
        ASSERT_TRUE(WindowExists(FindWindow));
    }

    // Fills the form as a user would and presses Return.
    QStringList Find(const char *type, int field, const QString &text)
    {
        SetGadgetText(FindTypeCombo, type);
        SetGadgetState(FindFieldCombo, field);
        SetGadgetText(FindTextField, text);
        run.Send(MenuEvent, FindWindow, 0, FindReturn);
        return ListTitles();
    }

    ProgramRun run;
};

TEST_F(AdvancedFind, SearchTextsStayTextWithTheLikeWildcards)
{
    for (const char *t : {"Mom's pie", "50% rye", "50 rye", "a_b cake", "axb cake", "x--y", "semi;colon",
                          "back\\slash", "backslash"})
        InsertRecipe({t});
    Open();
    const struct {
        const char *type;
        QString text;
        QStringList titles;
    } cases[] = {
        {"Sounds like", "'s", {"Mom's pie"}},
        // "%" and "_" are the LIKE wildcards, as in the quick search.
        {"Starts with", "50%", {"50 rye", "50% rye"}},
        {"Sounds like", "_b", {"a_b cake", "axb cake"}},
        {"Sounds like", "--", {"x--y"}},
        {"Equal to", "semi;colon", {"semi;colon"}},
        {"Sounds like", "\\", {"back\\slash"}},
        {"Equal to", "x'); DROP TABLE Recipes; --", {}},
        {"Ends with", "'", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Find(c.type, Title, c.text), c.titles);
        EXPECT_NE(InfoLevel(), "Error") << InfoText().toStdString();
    }
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "9");
}

TEST_F(AdvancedFind, ItemsAllFieldsDeletedRecipesAndCount)
{
    const QString egg = InsertRecipe({"Omelette", "0", "0", "2~~eggs|1~cup~milk|"});
    InsertRecipe({"Custard", "1", "0", "1~cup~milk|"});
    InsertRecipe({"Old quiche", "0", "1", "3~~eggs|"});
    Open();

    EXPECT_EQ(Find("Sounds like", Ingredients, "egg,cream"), (QStringList{"Old quiche", "Omelette"}));
    const int deletedRow = RowOfTitle("Old quiche");
    EXPECT_EQ(GetGadgetItemValue(RecipeList, deletedRow), 1);
    EXPECT_EQ(IconOfListRow(deletedRow), DeletedRecipeIcon);
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "2 Recipes");
    EXPECT_EQ(GetGadgetState(RecipeList), 0);

    SetGadgetState(FindAndOption, 1);
    EXPECT_EQ(Find("Sounds like", Ingredients, "egg,milk"), QStringList{"Omelette"});

    // "All fields" looks at Favourite and Record, never at Deleted.
    EXPECT_EQ(Find("Equal to", AllFields, "1"), QStringList{"Custard"} + (egg == "1" ? QStringList{"Omelette"} : QStringList{}));
    EXPECT_FALSE(Find("Equal to", AllFields, "1").contains("Old quiche"));

    SelectTitle(run, "Custard");
    EXPECT_EQ(Find("Equal to", Title, "Nothing"), QStringList{});
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "0 Recipes");
    EXPECT_EQ(GetGadgetText(TitleField), "");
}

TEST_F(AdvancedFind, SortDirectionAndLimitFromTheForm)
{
    for (const char *t : {"B", "A", "C"})
        InsertRecipe({t});
    Open();
    run.Send(GadgetEvent, FindWindow, FindDescendingOption, 0, EventTypeLeftClick); // not chosen: no change
    EXPECT_EQ(FindWindowSortDirection, 0);
    SetGadgetState(FindDescendingOption, 1);
    run.Send(GadgetEvent, FindWindow, FindDescendingOption, 0, EventTypeLeftClick);
    EXPECT_EQ(FindWindowSortDirection, 1);
    EXPECT_EQ(Find("Sounds like", Title, ""), (QStringList{"C", "B", "A"}));

    SetGadgetState(FindLimitBox, 1);
    SetGadgetState(FindLimitSpin, 2);
    EXPECT_EQ(Find("Sounds like", Title, ""), (QStringList{"C", "B"}));
    SetGadgetState(FindLimitSpin, 0);
    EXPECT_EQ(Find("Sounds like", Title, ""), QStringList{});
    // The spin box holds numbers only, up to the list's 500 rows.
    SetGadgetText(FindLimitSpin, "abc");
    EXPECT_EQ(GetGadgetText(FindLimitSpin), "0");
    SetGadgetState(FindLimitSpin, 900);
    EXPECT_EQ(GetGadgetState(FindLimitSpin), 500);
}

TEST_F(AdvancedFind, OpeningRestoresTheOptionsAndEventsKeepThem)
{
    FindWindowFindType = 7;
    FindWindowFindField = Ingredients;
    FindWindowFindText = "egg, milk";
    FindWindowSortField = 0;
    FindWindowSortDirection = 1;
    FindWindowQueryReturnLimit = 1;
    FindWindowQueryReturnSize = 40;
    FindWindowCloseMode = 1;
    FindWindowFindMode = 1;
    Open();
    EXPECT_EQ(GetWindowTitle(FindWindow), "Find recipes, advanced mode.");
    EXPECT_EQ(InfoText(), "Find recipes, advanced mode.");
    EXPECT_EQ(FormOpen, 1);
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    EXPECT_EQ(GetGadgetText(FindTypeCombo), "Starts with");
    EXPECT_EQ(GetGadgetText(FindFieldCombo), "Ingredients");
    EXPECT_EQ(CountGadgetItems(FindFieldCombo), 13);
    EXPECT_EQ(GetGadgetText(FindTextField), "egg, milk");
    int start = -1, end = -1;
    GetEditSelection(FindTextField, &start, &end);
    EXPECT_EQ(start, 9);
    EXPECT_EQ(end, 9);
    EXPECT_EQ(GetGadgetText(FindSortCombo), "Version");
    EXPECT_EQ(CountGadgetItems(FindSortCombo), 12);
    EXPECT_EQ(GetGadgetState(FindAscendingOption), 0);
    EXPECT_EQ(GetGadgetState(FindDescendingOption), 1);
    EXPECT_EQ(GetGadgetState(FindLimitBox), 1);
    EXPECT_EQ(GetGadgetState(FindLimitSpin), 40);
    EXPECT_EQ(GetGadgetState(FindCloseBox), 1);
    EXPECT_EQ(GetGadgetState(FindAndOption), 1);

    // What the user changes is kept for the next opening and for shutdown.
    SetGadgetState(FindTypeCombo, 1);
    run.Send(GadgetEvent, FindWindow, FindTypeCombo, 0, EventTypeChange);
    SetGadgetText(FindTextField, "soup");
    run.Send(GadgetEvent, FindWindow, FindTextField, 0, EventTypeChange);
    SetGadgetState(FindLimitSpin, 25);
    run.Send(GadgetEvent, FindWindow, FindLimitSpin, 0, EventTypeChange);
    SetGadgetState(FindOrOption, 1);
    run.Send(GadgetEvent, FindWindow, FindOrOption, 0, EventTypeLeftClick);
    EXPECT_EQ(FindWindowFindType, 1);
    EXPECT_EQ(FindWindowFindText, "soup");
    EXPECT_EQ(FindWindowQueryReturnSize, 25);
    EXPECT_EQ(FindWindowFindMode, 0);

    // Closing takes the focus from the text field; that event comes after
    // the window is gone and must not wipe the kept text.
    run.Send(MenuEvent, FindWindow, 0, FindEscape);
    EXPECT_FALSE(WindowExists(FindWindow));
    EXPECT_EQ(FindWindowFindText, "soup");
    EXPECT_EQ(FormOpen, 0);
    run.ShutDownNow();
    FindWindowFindType = 0;
    FindWindowFindText.clear();
    FindWindowQueryReturnSize = 0;
    ReadProgramOptions();
    EXPECT_EQ(FindWindowFindType, 1);
    EXPECT_EQ(FindWindowFindText, "soup");
    EXPECT_EQ(FindWindowQueryReturnSize, 25);
}

TEST_F(AdvancedFind, CloseAfterFindKeepsTheResultAlsoAfterAFailure)
{
    InsertRecipe({"Apple pie"});
    InsertRecipe({"Bread"});
    ListAll(run);
    SelectTitle(run, "Bread");
    FindWindowCloseMode = 1;
    Open();
    EXPECT_EQ(Find("Starts with", Title, "App"), QStringList{"Apple pie"});
    EXPECT_FALSE(WindowExists(FindWindow));
    EXPECT_FALSE(IsWindowDisabled(MainWindow));
    run.Pump();
    EXPECT_EQ(ListTitles(), QStringList{"Apple pie"});
    EXPECT_EQ(GetGadgetState(RecipeList), 0);
    EXPECT_EQ(GetGadgetText(TitleField), "Apple pie");
    // A second Return queued behind the one that closed the window.
    run.Send(MenuEvent, FindWindow, 0, FindReturn);
    EXPECT_EQ(ListTitles(), QStringList{"Apple pie"});
    EXPECT_NE(InfoLevel(), "Error");

    // A sort column the form cannot name: the database refuses the query.
    Open();
    SetGadgetState(FindSortCombo, -1);
    Find("Starts with", Title, "B");
    // The close report follows the error on the bar; the log keeps it.
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(ErrorLogFile)).contains("FindRecipesAdvanced()"));
    // A find that read nothing leaves the list as it was.
    EXPECT_EQ(ListTitles(), QStringList{"Apple pie"});
    EXPECT_FALSE(WindowExists(FindWindow));
    EXPECT_EQ(FormOpen, 0);
}

TEST_F(AdvancedFind, RefusedWhileAnotherWindowIsOpenAndWaitsForALoad)
{
    InsertRecipe({"Apple pie"});
    ListAll(run);
    SelectTitle(run, "Apple pie");
    run.Send(MenuEvent, MainWindow, 0, EditShortcut);
    ASSERT_TRUE(WindowExists(RecipeFormWindow));
    run.Send(MenuEvent, MainWindow, 0, FindShortcut);
    EXPECT_FALSE(WindowExists(FindWindow));
    EXPECT_EQ(InfoText(), "Another program window is still open.");
    CloseMyWindow(RecipeFormWindow);
    run.Pump();

    // A load asked for just before Find is applied first, then replaced.
    Open();
    SetGadgetText(QuickSearchText, QString());
    StartRecipeListLoad();
    SetGadgetText(FindTypeCombo, "Equal to");
    SetGadgetState(FindFieldCombo, Title);
    SetGadgetText(FindTextField, "None such");
    FindRecipesAdvanced();
    EXPECT_FALSE(RecipeListLoadRunning());
    EXPECT_EQ(CountGadgetItems(RecipeList), 0);
    run.Pump();
    EXPECT_EQ(CountGadgetItems(RecipeList), 0);
}

} // namespace
