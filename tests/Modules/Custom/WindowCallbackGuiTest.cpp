// The window hook in the running program: struck-out deleted recipes, check
// boxes on grey panels, snapping of moved windows.
#include "ProgramSupport.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Windows.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

// The cell as the recipe list paints it.
QImage PaintCell(int row, int column)
{
    auto *list = qobject_cast<QAbstractItemView *>(GetGadgetHandle(RecipeList));
    QImage image(200, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = image.rect();
    list->itemDelegate()->paint(&painter, option, list->model()->index(row, column));
    return image;
}

TEST(WindowCallbackGui, DeletedRecipeTitlesAreStruckOutAndRecoveredOnesPlain)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ClearGadgetItems(RecipeList);
    AddGadgetItem(RecipeList, -1, "Lentil soup\n0\n1\n7");

    const QImage plain = PaintCell(0, 0);
    const QImage plainOther = PaintCell(0, 1);
    SetGadgetItemValue(RecipeList, 0, 1); // deleted
    EXPECT_NE(PaintCell(0, 0), plain);
    EXPECT_EQ(PaintCell(0, 1), plainOther); // only the title
    SetGadgetItemValue(RecipeList, 0, 0); // recovered
    EXPECT_EQ(PaintCell(0, 0), plain);
}

TEST(WindowCallbackGui, ListedCheckBoxesSitOnTheGreyPanelOthersKeepTheirs)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    // Built after start-up, as the setup window is.
    ASSERT_TRUE(OpenSecondaryWindowCheck(SetupWindow));
    ASSERT_TRUE(OpenOwnedWindow(SetupWindow, 0, 0, 300, 200, QString(), 0, GetWindowHandle(MainWindow)));
    QWidget *listed = CreateCheckBox(164, 5, 5, 200, 20, "Delete after import");
    QWidget *other = CreateCheckBox(167, 5, 30, 200, 20, "Something else");
    QWidget *option = CreateOptionButton(180, 5, 55, 200, 20, "An option");
    SecondaryWindowOpened(SetupWindow, "Setup");

    const QColor grey(0xBF, 0xBF, 0xBF);
    EXPECT_EQ(listed->palette().color(QPalette::Window), grey);
    EXPECT_EQ(option->palette().color(QPalette::Window), grey);
    EXPECT_NE(other->palette().color(QPalette::Window), grey);
    EXPECT_TRUE(listed->autoFillBackground());
}

TEST(WindowCallbackGui, MovedWindowsSnapOnlyWithScreenSnap)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    const QRect area = GetDesktopWorkArea();
    ASSERT_EQ(WorkAreaRight, area.x() + area.width());
    ASSERT_EQ(WorkAreaBottom, area.y() + area.height());
    ASSERT_TRUE(OpenSecondaryWindowCheck(SetupWindow));
    QWidget *w = OpenOwnedWindow(SetupWindow, 300, 300, 200, 100, QString(), 0, GetWindowHandle(MainWindow));
    ASSERT_NE(w, nullptr);
    SecondaryWindowOpened(SetupWindow, "Setup");
    run.Pump();
    const QSize size = w->frameGeometry().size();

    ScreenSnap = 0;
    w->move(30, 300);
    run.Pump();
    EXPECT_EQ(w->pos(), QPoint(30, 300)); // no snap

    ScreenSnap = 1;
    w->move(400, 300);
    run.Pump();
    w->move(30, 300);
    run.Pump();
    EXPECT_EQ(w->pos(), QPoint(0, 300)); // snapped flush
    w->move(20, 300);
    run.Pump();
    EXPECT_EQ(w->pos(), QPoint(20, 300)); // free inside the band
    w->move(WorkAreaRight + 100, 300);
    run.Pump();
    EXPECT_EQ(w->pos(), QPoint(WorkAreaRight - size.width(), 300)); // never past the edge
    ScreenSnap = 0;
}

} // namespace
