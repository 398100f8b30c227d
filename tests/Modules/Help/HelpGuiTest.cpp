// The help window on every topic, its search and its Print button, help
// from each window's Help button, and the About window.
#include "ProgramSupport.h"

#include "Modules/Database/OutsideConnection.h"
#include "Modules/Help/Help.h"
#include "Modules/RtfTools/RtfTools.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

#include <QTextEdit>
#include <QWindow>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

constexpr int SetupShortcut = 339; // F7
constexpr int AboutShortcut = 340; // Alt+A
constexpr int HelpShortcut = 341;  // F1
constexpr int HelpPopupItem = 384;
constexpr int AboutEscape = 344;
constexpr int HelpEscape = 350;
constexpr int HelpReturn = 351;
constexpr int ImportShortcut = 321;   // Alt+I
constexpr int TransferShortcut = 333; // Ctrl+R
constexpr int TransferEscape = 355;
constexpr int MealMasterPattern = 3;

QTextEdit *HelpEditor()
{
    return qobject_cast<QTextEdit *>(GetGadgetHandle(HelpText));
}

// The places coloured in the help text, as [start, end) pairs.
QList<QPair<int, int>> Coloured()
{
    QList<QPair<int, int>> places;
    for (const QTextEdit::ExtraSelection &s : HelpEditor()->extraSelections()) {
        EXPECT_EQ(s.format.background().color(), QColor(0, 255, 127));
        places.append({s.cursor.selectionStart(), s.cursor.selectionEnd()});
    }
    return places;
}

// The window a window is kept in front of.
QWindow *OwnerOf(int window)
{
    QWidget *w = GetWindowHandle(window);
    return w && w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

QString InfoMessage()
{
    return GetGadgetText(InfoBarMessageLabel);
}

// The text of a topic as the help window shows it, its fixed blanks as
// blanks, closed again.
QString ShownHelp(ProgramRun &run, const QString &topic)
{
    HelpRecipes(topic);
    const QString text = HelpEditor()->toPlainText().replace(QChar::Nbsp, u' ');
    run.Send(MenuEvent, HelpWindow, 0, HelpEscape);
    return text;
}

TEST(Help, EveryTopicOpensOnItsHeading)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QList<QPair<QString, QString>> headings = {
        {"SkilletBinder", "Main Skillet Binder help file"},
        {"RecipeData", "Add and Edit record window"},
        {"RecipeFind", "Advanced find recipes window"},
        {"RecipeSetup", "Setup SkilletBinder window"},
        {"RecipeExport", "Export record window"},
        {"RecipePrint", "Print recipe"},
        {"RecipeImportq", "Quick recipe file import"},
        {"RecipeTransfer", "Recipe transfer window"},
    };
    ASSERT_EQ(HelpTopicKeys().size(), headings.size());
    for (const auto &[key, heading] : headings) {
        SCOPED_TRACE(key.toStdString());
        HelpRecipes(key);
        ASSERT_TRUE(WindowExists(HelpWindow));
        const QString title = "Showing SkilletBinder help for: " + key;
        EXPECT_EQ(GetWindowTitle(HelpWindow), title);
        EXPECT_EQ(InfoMessage(), title);
        EXPECT_EQ(GetGadgetItemText(HelpText, 0), heading);
        // In front of the window that asked, never above every window.
        EXPECT_FALSE(GetWindowHandle(HelpWindow)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        run.Send(MenuEvent, HelpWindow, 0, HelpEscape);
        EXPECT_FALSE(WindowExists(HelpWindow));
        EXPECT_EQ(FormOpen, 0);
        EXPECT_FALSE(IsWindowDisabled(MainWindow));
    }

    // Keys are compared exactly: another spelling opens help empty.
    HelpRecipes("skilletbinder");
    ASSERT_TRUE(WindowExists(HelpWindow));
    EXPECT_EQ(GetWindowTitle(HelpWindow), "Showing SkilletBinder help for: skilletbinder");
    EXPECT_EQ(CountGadgetItems(HelpText), 0);
    run.Send(CloseWindowEvent, HelpWindow);
    EXPECT_FALSE(WindowExists(HelpWindow));
}

TEST(Help, EachWindowAsksForItsOwnTopic)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    struct Case {
        const char *how;
        int event;
        int window;
        int gadget;
        int item;
        const char *topic;
    };
    const Case cases[] = {
        {"F1", MenuEvent, MainWindow, 0, HelpShortcut, "SkilletBinder"},
        {"menu item", MenuEvent, MainWindow, 0, 32, "SkilletBinder"},
        {"pop-up item", MenuEvent, MainWindow, 0, HelpPopupItem, "SkilletBinder"},
        {"Help button", GadgetEvent, MainWindow, HelpButton, 0, "SkilletBinder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        run.Send(c.event, c.window, c.gadget, c.item);
        ASSERT_TRUE(WindowExists(HelpWindow));
        EXPECT_EQ(GetWindowTitle(HelpWindow), QString("Showing SkilletBinder help for: ") + c.topic);
        EXPECT_EQ(GetGadgetItemText(HelpText, 0), "Main Skillet Binder help file");
        EXPECT_EQ(OwnerOf(HelpWindow), GetWindowHandle(MainWindow)->windowHandle());
        run.Send(GadgetEvent, HelpWindow, HelpExitButton);
        EXPECT_FALSE(WindowExists(HelpWindow));
    }

    // The setup window's Help button: help over setup, which stays open.
    run.Send(MenuEvent, MainWindow, 0, SetupShortcut);
    ASSERT_TRUE(WindowExists(SetupWindow));
    run.Send(GadgetEvent, SetupWindow, SetupHelpButton);
    ASSERT_TRUE(WindowExists(HelpWindow));
    EXPECT_EQ(GetWindowTitle(HelpWindow), "Showing SkilletBinder help for: RecipeSetup");
    EXPECT_EQ(FormTitle, "Change SkilletBinder settings");
    // Kept in front of setup, not of the main window under it.
    EXPECT_EQ(OwnerOf(HelpWindow), GetWindowHandle(SetupWindow)->windowHandle());
    run.Send(MenuEvent, HelpWindow, 0, HelpEscape);
    EXPECT_TRUE(WindowExists(SetupWindow));
    EXPECT_EQ(FormOpen, 1);
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
}

TEST(Help, SearchColoursEveryPlaceAndOnlyThose)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    HelpRecipes("SkilletBinder");
    ASSERT_TRUE(WindowExists(HelpWindow));

    // A hundred lines with the word three times, and one line holding it
    // more often than the text has lines.
    QString html = "<p>Pepper</p>";
    for (int i = 1; i < 100; ++i)
        html += i == 40 ? "<p>salt and PEPPER</p>" : i == 90 ? "<p>peppers</p>" : "<p>line</p>";
    CatchRTF(HelpText, html);
    ASSERT_EQ(CountGadgetItems(HelpText), 100);
    const QString plain = HelpEditor()->toPlainText();
    const int second = int(plain.indexOf("PEPPER"));
    const int third = int(plain.indexOf("peppers"));

    SetGadgetText(HelpSearchField, "pepper");
    run.Send(MenuEvent, HelpWindow, 0, HelpReturn);
    EXPECT_EQ(Coloured(), (QList<QPair<int, int>>{{0, 6}, {second, second + 6}, {third, third + 6}}));
    EXPECT_FALSE(HelpEditor()->textCursor().hasSelection());
    EXPECT_EQ(HelpEditor()->textCursor().position(), 0);
    EXPECT_EQ(GetWindowHandle(HelpWindow)->focusWidget(), GetGadgetHandle(HelpSearchField));

    // A second search first takes the colouring of the first off.
    SetGadgetText(HelpSearchField, "line");
    run.Send(GadgetEvent, HelpWindow, HelpFindButton);
    EXPECT_EQ(Coloured().size(), 97);

    // More places than lines.
    CatchRTF(HelpText, "<p>a a a a a</p><p>a</p>");
    SetGadgetText(HelpSearchField, "A");
    run.Send(GadgetEvent, HelpWindow, HelpFindButton);
    EXPECT_EQ(Coloured().size(), 6);

    // Nothing found, or nothing to find: nothing coloured, caret at the start.
    for (const QString &text : {QString("cinnamon"), QString()}) {
        SetGadgetText(HelpSearchField, text);
        run.Send(MenuEvent, HelpWindow, 0, HelpReturn);
        EXPECT_TRUE(Coloured().isEmpty()) << text.toStdString();
        EXPECT_EQ(HelpEditor()->textCursor().position(), 0);
    }
}

TEST(Help, PrintPrintsTheTextAndKeepsTheWindow)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    HelpRecipes("RecipePrint");
    SetGadgetText(HelpSearchField, "print");
    run.Send(MenuEvent, HelpWindow, 0, HelpReturn);
    const QString shown = HelpEditor()->toPlainText();
    const int coloured = int(Coloured().size());
    ASSERT_GT(coloured, 0);

    const QString pdf = run.folder.File("help.pdf");
    run.dialogs.printFiles << pdf;
    run.Send(GadgetEvent, HelpWindow, HelpPrintButton);
    ASSERT_FALSE(run.dialogs.shown.isEmpty());
    EXPECT_EQ(run.dialogs.shown.last().kind, "print");
    EXPECT_EQ(run.dialogs.shown.last().title, "Showing SkilletBinder help for: RecipePrint");
    EXPECT_TRUE(TestSupport::ReadBytes(pdf).startsWith("%PDF"));
    ASSERT_TRUE(WindowExists(HelpWindow));
    EXPECT_EQ(GetWindowTitle(HelpWindow), "Showing SkilletBinder help for: RecipePrint");
    EXPECT_EQ(HelpEditor()->toPlainText(), shown);
    EXPECT_EQ(Coloured().size(), coloured);

    // Cancelled: nothing printed, nothing said; a printer that fails: an error.
    const QString before = InfoMessage();
    run.Send(GadgetEvent, HelpWindow, HelpPrintButton);
    EXPECT_EQ(InfoMessage(), before);
    run.dialogs.printFiles << run.folder.File("no such folder/help.pdf");
    run.Send(GadgetEvent, HelpWindow, HelpPrintButton);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_EQ(InfoMessage(), "The help text could not be printed.");
    EXPECT_TRUE(WindowExists(HelpWindow));
    EXPECT_EQ(HelpEditor()->toPlainText(), shown);
}

// Where the help quotes a title or a message word for word, it is the one
// the program shows: a changed text has to change the help too.
TEST(Help, WhatTheHelpQuotesIsWhatTheProgramShows)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();

    // The transfer window's title after Open and after a copy.
    const QString other = run.folder.File("Database/other.sqlite");
    {
        TestSupport::OutsideConnection file(other, true);
        ASSERT_TRUE(file.Run(
            "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, Source TEXT, "
            "Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, Deleted TEXT, "
            "Record INTEGER PRIMARY KEY AUTOINCREMENT)"));
        ASSERT_TRUE(file.Run("INSERT INTO Recipes VALUES('', '', 'Pea Soup', '', '', '', '', 'Boil.', '', "
                             "'2011-03-04', '0', '0', NULL)"));
    }
    run.Send(MenuEvent, MainWindow, 0, TransferShortcut);
    ASSERT_TRUE(WindowExists(TransferWindow));
    run.dialogs.files = {{{other}, 0}};
    run.Send(GadgetEvent, TransferWindow, TransferOpenButton, 0, EventTypeLeftClick);
    ASSERT_EQ(CountGadgetItems(TransferList), 1);
    const QString attached = GetWindowTitle(TransferWindow);
    SetGadgetItemState(TransferList, 0, ItemStateChecked);
    run.Send(GadgetEvent, TransferWindow, TransferCopyButton, 0, EventTypeLeftClick);
    const QString copied = GetWindowTitle(TransferWindow);
    ASSERT_NE(copied, attached);
    const QString transferHelp = ShownHelp(run, "RecipeTransfer");
    EXPECT_TRUE(transferHelp.contains(attached)) << attached.toStdString();
    EXPECT_TRUE(transferHelp.contains(copied)) << copied.toStdString();
    run.Send(MenuEvent, TransferWindow, 0, TransferEscape);
    ASSERT_FALSE(WindowExists(TransferWindow));

    // A MasterCook file read as Meal-Master: the report names it.
    TestSupport::WriteBytes(run.folder.File("cake.mxp"),
                            "*  Exported from  MasterCook  *\r\n\r\n                      Cake\r\n");
    run.dialogs.files = {{{run.folder.File("cake.mxp")}, MealMasterPattern}};
    run.Send(MenuEvent, MainWindow, 0, ImportShortcut);
    const QString notice = "cake.mxp: no recipes found.";
    ASSERT_TRUE(InfoMessage().contains(" " + notice + " ")) << InfoMessage().toStdString();
    EXPECT_TRUE(ShownHelp(run, "SkilletBinder").contains(notice));
}

TEST(Help, AboutOpensWithItsTextAndClosesWithEscape)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    run.Send(MenuEvent, MainWindow, 0, AboutShortcut);
    ASSERT_TRUE(WindowExists(AboutWindow));
    EXPECT_EQ(GetWindowTitle(AboutWindow), "About Skillet Binder");
    EXPECT_EQ(FormOpen, 1);
    EXPECT_TRUE(IsWindowDisabled(MainWindow));
    EXPECT_TRUE(GetGadgetText(AboutText).contains("SQLite"));
    EXPECT_EQ(GetGadgetState(AboutLogo), GetImageHandle(LogoImage));
    run.Send(MenuEvent, AboutWindow, 0, AboutEscape);
    EXPECT_FALSE(WindowExists(AboutWindow));
    EXPECT_FALSE(IsWindowDisabled(MainWindow));

    // Refused while another window is open.
    run.Send(MenuEvent, MainWindow, 0, SetupShortcut);
    run.Send(MenuEvent, MainWindow, 0, AboutShortcut);
    EXPECT_FALSE(WindowExists(AboutWindow));
    EXPECT_EQ(InfoMessage(), "Another program window is still open, close that one first.");
}

} // namespace
