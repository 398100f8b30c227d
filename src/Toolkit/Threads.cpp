#include "Toolkit/Threads.h"

#include "Toolkit/ErrorTrap.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

struct ThreadRecord {
    std::thread thread;
    std::atomic<bool> running{true};
    std::mutex joinMutex; // two waiters must not join at once

    ~ThreadRecord()
    {
        // A thread nobody waited for is joined here rather than left to
        // terminate the program when its std::thread is destroyed.
        if (thread.joinable()) {
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach();
            else
                thread.join();
        }
    }
};

// Shared pointers, so a waiter keeps the record alive while another thread
// frees its number.
std::mutex tableMutex;
std::map<ObjectNumber, std::shared_ptr<ThreadRecord>> threads;
ObjectNumber nextThreadNumber = Toolkit::FirstDynamicNumber;

std::shared_ptr<ThreadRecord> FindThread(ObjectNumber number)
{
    std::lock_guard<std::mutex> lock(tableMutex);
    auto it = threads.find(number);
    return it == threads.end() ? nullptr : it->second;
}

} // namespace

ObjectNumber StartThread(ThreadProcedure procedure, qintptr argument)
{
    if (!procedure)
        return 0;
    auto record = std::make_shared<ThreadRecord>();
    ObjectNumber number;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        number = nextThreadNumber++;
        threads.emplace(number, record);
    }
    ThreadRecord *raw = record.get(); // the record outlives its thread: it joins it
    try {
        record->thread = std::thread([raw, procedure = std::move(procedure), argument] {
            InstallErrorTrapOnThisThread();
            procedure(argument);
            raw->running.store(false);
        });
    } catch (const std::system_error &) {
        std::lock_guard<std::mutex> lock(tableMutex);
        threads.erase(number);
        return 0;
    }
    return number;
}

int IsThreadRunning(ObjectNumber thread)
{
    auto record = FindThread(thread);
    return record && record->running.load() ? 1 : 0;
}

void WaitForThread(ObjectNumber thread)
{
    auto record = FindThread(thread);
    if (!record)
        return;
    {
        std::lock_guard<std::mutex> lock(record->joinMutex);
        if (!record->thread.joinable())
            return;
        if (record->thread.get_id() == std::this_thread::get_id())
            return;
        record->thread.join();
    }
    std::lock_guard<std::mutex> lock(tableMutex);
    auto it = threads.find(thread);
    if (it != threads.end() && it->second == record)
        threads.erase(it);
}
