#include "Modules/Database/Database.h"

#include <utility>

namespace {

// The undo of the work open now; empty when none is.
std::function<void()> openWork;

} // namespace

UnfinishedWork::UnfinishedWork(std::function<void()> undo) : previous(std::exchange(openWork, std::move(undo))) {}

UnfinishedWork::~UnfinishedWork()
{
    Done();
}

void UnfinishedWork::Done()
{
    if (done)
        return;
    done = true;
    openWork = std::move(previous);
}

void UndoUnfinishedWork()
{
    if (std::function<void()> undo = std::exchange(openWork, nullptr))
        undo();
}
