// Fatal-error trap: each fault runs in a child process (death test); the
// installed procedure writes what the trap reports to stderr, and the child
// must end with ErrorTrapExitCode.
#include "Toolkit/ErrorTrap.h"
#include "Toolkit/Threads.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Only async-signal-safe calls from here on: this runs inside the handler.
void Say(const char *text)
{
    const ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

void SayNumber(long long value)
{
    char buffer[24];
    char *p = buffer + sizeof buffer;
    *--p = '\0';
    const bool negative = value < 0;
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    do
        *--p = char('0' + v % 10);
    while (v /= 10);
    if (negative)
        *--p = '-';
    Say(p);
}

void ReportFault()
{
    Say("TRAP message=[");
    Say(GetErrorMessage());
    Say("] code=");
    SayNumber(GetErrorCode());
    Say(" target=");
    SayNumber(GetErrorTargetAddress());
    Say(" line=");
    SayNumber(GetErrorLine());
    Say(" file=[");
    Say(GetErrorFile());
    Say("]");
    Say(GetErrorAddress() != 0 && GetErrorAddress() == GetErrorRegister(16) ? " address=ok" : " address=bad");
    Say(GetErrorRegister(7) != 0 && GetErrorRegister(17) == 0 && GetErrorRegister(-1) == 0
            ? " registers=ok" : " registers=bad");
    Say(syscall(SYS_gettid) == getpid() ? " thread=main\n" : " thread=worker\n");
}

void FaultOnWorker(int kind)
{
    const ObjectNumber thread = StartThread([](qintptr k) { TriggerFaultForTests(int(k)); }, kind);
    WaitForThread(thread);
}

const struct {
    int kind;
    const char *expected;
} Faults[] = {
    {1, "message=\\[Invalid memory access\\] code=11 target=0 line=-1 file=\\[\\] address=ok registers=ok"},
    {2, "message=\\[Division by zero \\] code=8 target=0 line=-1 file=\\[\\] address=ok registers=ok"},
    {3, "message=\\[Stack overflow\\] code=11 target=[1-9][0-9]* line=-1"},
};

TEST(ErrorTrapDeathTest, FaultOnMainThreadRunsTheProcedure)
{
    for (const auto &f : Faults) {
        SCOPED_TRACE(f.kind);
        EXPECT_EXIT(
            {
                InstallErrorTrap(ReportFault);
                TriggerFaultForTests(f.kind);
            },
            testing::ExitedWithCode(ErrorTrapExitCode), std::string(f.expected) + ".* thread=main");
    }
}

TEST(ErrorTrapDeathTest, FaultOnStartedThreadRunsTheProcedureThere)
{
    for (const auto &f : Faults) {
        SCOPED_TRACE(f.kind);
        EXPECT_EXIT(
            {
                InstallErrorTrap(ReportFault);
                FaultOnWorker(f.kind);
            },
            testing::ExitedWithCode(ErrorTrapExitCode), std::string(f.expected) + ".* thread=worker");
    }
}

TEST(ErrorTrapDeathTest, ReportsTheAddressThatCouldNotBeReached)
{
    EXPECT_EXIT(
        {
            InstallErrorTrap(ReportFault);
            int *volatile target = reinterpret_cast<int *>(0x1000);
            *target = 1;
        },
        testing::ExitedWithCode(ErrorTrapExitCode), "Invalid memory access\\] code=11 target=4096 ");
}

TEST(ErrorTrapDeathTest, AbortIsTrapped)
{
    EXPECT_EXIT(
        {
            InstallErrorTrap(ReportFault);
            abort();
        },
        testing::ExitedWithCode(ErrorTrapExitCode), "message=\\[Program aborted\\] code=6 ");
}

void FaultAgain()
{
    Say("first report\n");
    TriggerFaultForTests(1);
    Say("never here\n");
}

// Not under ThreadSanitizer: ErrorTrapDeathTest.FaultInsideTheProcedureEndsAtOnce (its signal handling lets no fault re-enter a handler)
TEST(ErrorTrapDeathTest, FaultInsideTheProcedureEndsAtOnce)
{
    EXPECT_EXIT(
        {
            InstallErrorTrap(FaultAgain);
            TriggerFaultForTests(2);
        },
        testing::ExitedWithCode(ErrorTrapExitCode), "first report\n$");
}

// Not under ThreadSanitizer: ErrorTrapDeathTest.RemovedTrapLeavesTheDefaultAction (its own SIGSEGV handler ends the process)
TEST(ErrorTrapDeathTest, RemovedTrapLeavesTheDefaultAction)
{
    EXPECT_EXIT(
        {
            InstallErrorTrap(ReportFault);
            RemoveErrorTrap();
            TriggerFaultForTests(1);
        },
        testing::KilledBySignal(SIGSEGV), "");
}

TEST(ErrorTrapTest, UnknownFaultKindDoesNothing)
{
    TriggerFaultForTests(0);
    TriggerFaultForTests(99);
    EXPECT_EQ(GetErrorRegister(-1), 0);
    EXPECT_EQ(GetErrorRegister(17), 0);
}

} // namespace
