// The fatal-fault report: written to standard error and the crash file,
// and the program ends with a non-zero status, from any thread.
#include "Modules/Custom/Custom.h"
#include "TestSupport.h"
#include "Toolkit/ErrorTrap.h"
#include "Toolkit/Threads.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

void FaultOnWorker(int kind)
{
    const ObjectNumber thread = StartThread([kind](qintptr) { TriggerFaultForTests(kind); }, 0);
    WaitForThread(thread);
}

TEST(ErrorHandlerDeathTest, ReportsAFaultOnAnyThread)
{
    const struct {
        const char *name;
        bool onWorker;
        int kind;
        const char *report;
    } cases[] = {
        {"memory, interface thread", false, 1,
         "A program error has been detected:.*Error Message: \tInvalid memory access.*Error Code: \t11.*"
         "Target Address:  \t0.*Register content:.*RSP = \t.*Display of registers R8-R15 skipped."},
        {"memory, worker thread", true, 1, "Error Message: \tInvalid memory access.*Target Address"},
        {"division, worker thread", true, 2, "Error Message: \tDivision by zero .*Code Address:\t"},
        {"stack overflow", false, 3, "Error Message: \tStack overflow"},
    };
    // The death test's child runs this test again from the start: it must
    // find the parent's folder, not make one of its own.
    TestSupport::ScratchFolder scratch;
    if (!qEnvironmentVariableIsSet("SB_CRASH_TEST_FOLDER"))
        qputenv("SB_CRASH_TEST_FOLDER", scratch.Path().toLocal8Bit());
    const QString folder = qEnvironmentVariable("SB_CRASH_TEST_FOLDER");
    for (const auto &c : cases) {
        const QString crashFile = folder + "Skillet Binder v1.40b.Crash";
        QFile::remove(crashFile);
        EXPECT_EXIT(
            {
                SetCrashReportFolder(folder);
                InstallErrorTrap(ErrorHandler);
                if (c.onWorker)
                    FaultOnWorker(c.kind);
                else
                    TriggerFaultForTests(c.kind);
            },
            ::testing::ExitedWithCode(ErrorTrapExitCode), c.report)
            << c.name;
        const QByteArray written = TestSupport::ReadBytes(crashFile);
        EXPECT_TRUE(written.startsWith("A program error has been detected:\n\n")) << c.name;
        EXPECT_TRUE(written.contains("Register content:")) << c.name;
        // Only an invalid memory access (a stack overflow is one) names the
        // address it tried to reach.
        EXPECT_EQ(written.contains("Target Address:"), c.kind != 2) << c.name;
    }
    qunsetenv("SB_CRASH_TEST_FOLDER");
}

} // namespace
