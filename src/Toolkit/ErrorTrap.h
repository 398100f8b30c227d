#pragma once
// Fatal-error trap: a fault the program cannot survive (invalid memory
// access, division by zero, stack overflow, illegal instruction, abort) runs
// the installed procedure on the faulting thread, then the process ends at
// once with ErrorTrapExitCode. Nothing else runs: no clean-up, no destructors.
//
// The procedure runs inside a signal handler on an alternate stack. It may
// call the GetError* functions below (all async-signal-safe) and must itself
// stick to async-signal-safe calls (write(2), open(2), fork/exec; no malloc,
// no Qt). A second fault inside it ends the process at once.
#include <cstdint>

using ErrorTrapProcedure = void (*)();

// The process's exit status after a fatal fault.
constexpr int ErrorTrapExitCode = 70;

// Installs the handlers for the whole process and an alternate signal stack
// for the calling thread. Installing again replaces the procedure.
void InstallErrorTrap(ErrorTrapProcedure procedure);

// Gives the calling thread its own alternate signal stack, so that a stack
// overflow on it can still be reported. Freed when the thread ends.
// StartThread calls it for every thread it starts.
void InstallErrorTrapOnThisThread();

// Restores the handlers that were there before InstallErrorTrap.
void RemoveErrorTrap();

// Valid while the procedure runs.
const char *GetErrorMessage();          // "Invalid memory access", ..., "Unknown error code"
int GetErrorCode();                     // the signal number (SIGSEGV, SIGFPE, ...)
std::int64_t GetErrorAddress();         // address of the faulting instruction; 0 if unknown
std::int64_t GetErrorTargetAddress();   // data address of an invalid memory access, else 0
int GetErrorLine();                     // always -1: no line information
const char *GetErrorFile();             // always ""

// General registers at the fault (x86-64; 0 elsewhere or out of range):
//  0 RAX  1 RBX  2 RCX  3 RDX  4 RBP  5 RSI  6 RDI  7 RSP
//  8 R8   9 R9  10 R10 11 R11 12 R12 13 R13 14 R14 15 R15  16 RIP
std::int64_t GetErrorRegister(int n);

// Raises a fault on purpose, for tests: 1 write through a null pointer,
// 2 integer division by zero, 3 stack overflow. Other kinds do nothing.
void TriggerFaultForTests(int kind);
