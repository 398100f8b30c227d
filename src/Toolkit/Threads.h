#pragma once
// Threads are numbered objects. A started thread keeps its number until it
// has been waited for; its procedure runs with the fatal-error trap's
// alternate stack in place.
#include "Toolkit/Objects.h"

#include <QtGlobal>
#include <functional>

using ThreadProcedure = std::function<void(qintptr)>;

// Runs procedure(argument) on a new thread; its number, or 0 on failure.
ObjectNumber StartThread(ThreadProcedure procedure, qintptr argument);

// Nonzero while the thread runs; 0 when it has ended or there is no such thread.
int IsThreadRunning(ObjectNumber thread);

// Waits, without a time-out, until the thread has ended, then frees its
// number. Does nothing for an unknown number or when called by the thread
// itself.
void WaitForThread(ObjectNumber thread);
