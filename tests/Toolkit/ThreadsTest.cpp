// Threads: numbers, running state, waiting, and the alternate signal stack
// every started thread gets for the error trap.
#include "Toolkit/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

namespace {

TEST(ThreadsTest, RunsWithItsArgumentAndReportsWhileRunning)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<qintptr> seen{0};
    const ObjectNumber thread = StartThread([&, released](qintptr argument) {
        seen = argument;
        released.wait();
    }, 42);
    ASSERT_NE(thread, 0);
    EXPECT_NE(IsThreadRunning(thread), 0);

    release.set_value();
    WaitForThread(thread);
    EXPECT_EQ(seen.load(), 42);
    EXPECT_EQ(IsThreadRunning(thread), 0);
    WaitForThread(thread); // waiting twice is harmless
}

TEST(ThreadsTest, EndedThreadIsNotRunningBeforeItIsWaitedFor)
{
    std::atomic<bool> done{false};
    const ObjectNumber thread = StartThread([&](qintptr) { done = true; }, 0);
    ASSERT_NE(thread, 0);
    for (int i = 0; i < 30000 && IsThreadRunning(thread); ++i) // bounded only against a hang
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(IsThreadRunning(thread), 0);
    EXPECT_TRUE(done);
    WaitForThread(thread);
}

TEST(ThreadsTest, WaitBlocksUntilTheProcedureHasFinished)
{
    std::atomic<bool> finished{false};
    const ObjectNumber thread = StartThread([&](qintptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    }, 0);
    ASSERT_NE(thread, 0);
    WaitForThread(thread);
    EXPECT_TRUE(finished);
}

TEST(ThreadsTest, NumbersAreDistinctAndUnknownNumbersAreHarmless)
{
    const ObjectNumber a = StartThread([](qintptr) {}, 0);
    const ObjectNumber b = StartThread([](qintptr) {}, 0);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    WaitForThread(a);
    WaitForThread(b);

    EXPECT_EQ(StartThread(ThreadProcedure(), 0), 0);
    EXPECT_EQ(IsThreadRunning(0), 0);
    EXPECT_EQ(IsThreadRunning(123456789), 0);
    WaitForThread(0);
    WaitForThread(123456789);
}

TEST(ThreadsTest, StartedThreadHasAnAlternateSignalStack)
{
    stack_t stack{};
    int result = -1;
    const ObjectNumber thread = StartThread([&](qintptr) { result = sigaltstack(nullptr, &stack); }, 0);
    ASSERT_NE(thread, 0);
    WaitForThread(thread);
    ASSERT_EQ(result, 0);
    EXPECT_FALSE(stack.ss_flags & SS_DISABLE);
    EXPECT_GE(stack.ss_size, 64u * 1024);
}

} // namespace
