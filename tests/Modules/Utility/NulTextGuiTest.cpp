// A NUL typed or pasted into a field never reaches SQL: the quick search
// finds what the rest of the text names, and the options saved at exit
// are kept.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"

#include <gtest/gtest.h>

using TestSupport::ProgramRun;
using TestSupport::SettingsValue;

namespace {

constexpr int ExitCommand = 322; // Alt+X

TEST(NulText, QuickSearchAndOptionsAtExitIgnoreANul)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ASSERT_TRUE(RunDatabaseUpdate(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES('1', 'Ann', 'Lemon Rice', '', '', '', '', '', '', "
        "'2013-02-24', '0', '0'), ('1', 'Ann', 'Onion Soup', '', '', '', '', '', '', '2013-02-24', '0', '0')"));

    const QString typed = QString("Lem") + QChar(0) + "on";
    SetGadgetState(QuickSearchType, 7); // Begins with
    SetGadgetText(QuickSearchText, typed);
    EXPECT_EQ(GetGadgetText(QuickSearchText), "Lemon");
    run.Send(MenuEvent, MainWindow, 0, QuickSearchShortcut);
    EXPECT_NE(GetGadgetText(InfoBarLevelLabel), "Error") << GetGadgetText(InfoBarMessageLabel).toStdString();
    ASSERT_EQ(CountGadgetItems(RecipeList), 1);
    EXPECT_EQ(GetGadgetItemText(RecipeList, 0, 0), "Lemon Rice");

    // Cells and multi-line editors read back the same way.
    SetGadgetItemText(RecipeList, 0, QString("A") + QChar(0) + "B", 0);
    EXPECT_FALSE(GetGadgetItemText(RecipeList, 0, 0).contains(QChar(0)));

    SetGadgetText(QuickSearchText, QString(QChar(0)) + "it's" + QChar(0));
    run.Send(MenuEvent, MainWindow, 0, ExitCommand);
    ASSERT_EQ(ProgramQuit, 1);
    run.ShutDownNow();
    EXPECT_EQ(SettingsValue("LastFindType"), "7");
    EXPECT_EQ(SettingsValue("LastFindText"), "it's");
}

} // namespace
