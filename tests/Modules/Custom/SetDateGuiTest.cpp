// The main window's dated title and the clock.
#include "ProgramSupport.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

// 2013-02-24 16:05:09, a Sunday; the clock tests move it along.
qint64 now = 1361721909;

class Clock : public ::testing::Test {
protected:
    void SetUp() override
    {
        now = 1361721909;
        SetClockForTests([] { return now; });
    }
    void TearDown() override { SetClockForTests(nullptr); }
};

// Serves events until the main window's title is the one expected: the
// clock ticks once a second, however slow the machine. The bound only keeps
// a broken clock from hanging the suite.
bool WaitForTitle(const QString &title)
{
    QElapsedTimer bound;
    bound.start();
    while (GetWindowTitle(MainWindow) != title && bound.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return GetWindowTitle(MainWindow) == title;
}

int RunningTimers(QWidget *window)
{
    int running = 0;
    for (QTimer *timer : window->findChildren<QTimer *>())
        running += timer->isActive() ? 1 : 0;
    return running;
}

constexpr const char *DatedTitle = "Skillet Binder v1.40b,  Sunday 24 February 2013";
constexpr const char *ClockAt160509 =
    "Skillet Binder v1.40b, Date: Sunday 24 February 2013, Time: (12)  4:05:09 PM,  (24)  16:05:09";

TEST_F(Clock, TimerProcedureWritesTheMainWindowOnlyForItsIdentifier)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    EXPECT_EQ(GetWindowTitle(MainWindow), DatedTitle);

    EXPECT_EQ(AsyncTimer(625), 0);
    EXPECT_EQ(GetWindowTitle(MainWindow), DatedTitle);
    EXPECT_EQ(AsyncTimer(624), 0);
    EXPECT_EQ(GetWindowTitle(MainWindow), ClockAt160509);

    // The dated title does not change with the time of day.
    now += 8 * 3600;
    SetDate(MainWindow);
    EXPECT_EQ(GetWindowTitle(MainWindow), "Skillet Binder v1.40b,  Monday 25 February 2013");
}

TEST_F(Clock, RunningClockRewritesTheTitleEverySecondUntilStopped)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    ShowClock = 1;
    StartClock();
    EXPECT_EQ(GetWindowTitle(MainWindow), DatedTitle); // the first tick comes a second later
    EXPECT_TRUE(WaitForTitle(ClockAt160509));
    now += 1;
    EXPECT_TRUE(WaitForTitle(
        "Skillet Binder v1.40b, Date: Sunday 24 February 2013, Time: (12)  4:05:10 PM,  (24)  16:05:10"));

    // Turning the clock off: the dated title at once, and no timer left to tick.
    const int timers = RunningTimers(GetWindowHandle(MainWindow));
    StopClock();
    SetDate(MainWindow);
    EXPECT_EQ(GetWindowTitle(MainWindow), DatedTitle);
    EXPECT_EQ(RunningTimers(GetWindowHandle(MainWindow)), timers - 1);
    ShowClock = 0;
}

} // namespace
