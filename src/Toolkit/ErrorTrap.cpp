#include "Toolkit/ErrorTrap.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <mutex>

#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int TrappedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS};
constexpr int TrappedCount = sizeof(TrappedSignals) / sizeof(TrappedSignals[0]);

// A fault this close to the stack pointer, or to the low end of the thread's
// stack, is taken for a stack overflow: the next push hit the guard page.
constexpr std::uintptr_t StackNearby = 64 * 1024;
constexpr std::uintptr_t GuardReach = 1024 * 1024;

std::mutex installMutex;
bool installed = false;
struct sigaction previousActions[TrappedCount];
std::atomic<ErrorTrapProcedure> trapProcedure{nullptr};

// Thread id of the thread reporting a fault; 0 while none is.
std::atomic<long> reportingThread{0};

// The fault being reported. Written once by the handler before the
// procedure runs, read by the procedure on the same thread.
const char *faultMessage = "Unknown error code";
int faultCode = 0;
std::int64_t faultAddress = 0;
std::int64_t faultTarget = 0;
constexpr int RegisterCount = 17;
std::int64_t faultRegisters[RegisterCount] = {};

// Trivially initialised, so the handler reads them without any lazy set-up.
thread_local std::uintptr_t threadStackLow = 0;

// Owns the calling thread's alternate signal stack; the destructor runs when
// the thread ends and must switch the stack off before unmapping it.
struct AlternateStack {
    void *memory = nullptr;
    std::size_t size = 0;
    ~AlternateStack()
    {
        if (!memory)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(memory, size);
    }
};
thread_local AlternateStack alternateStack;

bool IsStackOverflow(std::uintptr_t target, std::uintptr_t stackPointer)
{
    if (stackPointer && target + StackNearby >= stackPointer && target <= stackPointer + StackNearby)
        return true;
    const std::uintptr_t low = threadStackLow;
    return low && target + GuardReach >= low && target < low + StackNearby;
}

const char *MessageFor(int signal, int code, bool overflow)
{
    switch (signal) {
    case SIGSEGV:
        return overflow ? "Stack overflow" : "Invalid memory access";
    case SIGBUS:
        return "Invalid memory access";
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return "Division by zero ";
        case FPE_INTOVF: return "Integer overflow";
        case FPE_FLTDIV: return "Floating-point division by zero";
        default: return "Floating-point error";
        }
    case SIGILL:
        return "Illegal instruction";
    case SIGABRT:
        return "Program aborted";
    case SIGSYS:
        return "Bad system call";
    default:
        return "Unknown error code";
    }
}

void RecordFault(int signal, const siginfo_t *info, const void *context)
{
    std::uintptr_t stackPointer = 0;
    for (auto &r : faultRegisters)
        r = 0;
    faultAddress = 0;
#if defined(__x86_64__)
    if (context) {
        const auto *uc = static_cast<const ucontext_t *>(context);
        static constexpr int Order[RegisterCount] = {
            REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RBP, REG_RSI, REG_RDI, REG_RSP,
            REG_R8, REG_R9, REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP};
        for (int i = 0; i < RegisterCount; ++i)
            faultRegisters[i] = static_cast<std::int64_t>(uc->uc_mcontext.gregs[Order[i]]);
        faultAddress = faultRegisters[16];
        stackPointer = static_cast<std::uintptr_t>(faultRegisters[7]);
    }
#else
    (void)context;
#endif
    // si_addr is only meaningful for faults the kernel raised itself.
    const bool memoryFault = (signal == SIGSEGV || signal == SIGBUS) && info && info->si_code > 0;
    const auto target = memoryFault ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    faultTarget = static_cast<std::int64_t>(target);
    faultCode = signal;
    const bool overflow = signal == SIGSEGV && memoryFault && IsStackOverflow(target, stackPointer);
    faultMessage = MessageFor(signal, info ? info->si_code : 0, overflow);
}

void FaultHandler(int signal, siginfo_t *info, void *context)
{
    const long self = syscall(SYS_gettid);
    long expected = 0;
    if (!reportingThread.compare_exchange_strong(expected, self)) {
        if (expected == self)
            _exit(ErrorTrapExitCode); // faulted again while reporting
        for (;;)
            pause(); // another thread is reporting and will end the process
    }
    RecordFault(signal, info, context);
    if (ErrorTrapProcedure procedure = trapProcedure.load())
        procedure();
    _exit(ErrorTrapExitCode);
}

void RecordStackBounds()
{
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return;
    void *address = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attr, &address, &size) == 0)
        threadStackLow = reinterpret_cast<std::uintptr_t>(address);
    pthread_attr_destroy(&attr);
}

} // namespace

void InstallErrorTrapOnThisThread()
{
    if (alternateStack.memory)
        return;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return; // the thread already has one
    std::size_t size = 64 * 1024;
    if (static_cast<std::size_t>(SIGSTKSZ) * 4 > size)
        size = static_cast<std::size_t>(SIGSTKSZ) * 4;
    // One inaccessible page below the stack, so a handler that overruns it
    // faults instead of writing over whatever is mapped there.
    const std::size_t guard = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void *memory = mmap(nullptr, size + guard, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return;
    mprotect(memory, guard, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char *>(memory) + guard;
    stack.ss_size = size;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(memory, size + guard);
        return;
    }
    alternateStack.memory = memory;
    alternateStack.size = size + guard;
    RecordStackBounds();
}

void InstallErrorTrap(ErrorTrapProcedure procedure)
{
    std::lock_guard<std::mutex> lock(installMutex);
    trapProcedure.store(procedure);
    InstallErrorTrapOnThisThread();
    if (installed)
        return;
    struct sigaction action{};
    action.sa_sigaction = FaultHandler;
    sigemptyset(&action.sa_mask);
    // SA_NODEFER lets a fault inside the procedure re-enter the handler,
    // which then ends the process, instead of the kernel killing it.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (int i = 0; i < TrappedCount; ++i)
        sigaction(TrappedSignals[i], &action, &previousActions[i]);
    installed = true;
}

void RemoveErrorTrap()
{
    std::lock_guard<std::mutex> lock(installMutex);
    if (!installed)
        return;
    for (int i = 0; i < TrappedCount; ++i)
        sigaction(TrappedSignals[i], &previousActions[i], nullptr);
    trapProcedure.store(nullptr);
    installed = false;
}

const char *GetErrorMessage() { return faultMessage; }
int GetErrorCode() { return faultCode; }
std::int64_t GetErrorAddress() { return faultAddress; }
std::int64_t GetErrorTargetAddress() { return faultTarget; }
int GetErrorLine() { return -1; }
const char *GetErrorFile() { return ""; }

std::int64_t GetErrorRegister(int n)
{
    return n >= 0 && n < RegisterCount ? faultRegisters[n] : 0;
}

namespace {

// Volatile, so the compiler can neither see the fault coming nor turn the
// recursion into a loop.
int *volatile nullTarget = nullptr;
volatile int dividend = 1; // 1 / x is compiled without a division
volatile int zeroDivisor = 0;
volatile int recursionLimit = INT_MAX;

[[gnu::noinline]] int Recurse(int depth, volatile char *parent)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    parent[1] = frame[0]; // the caller's frame stays in use: no tail call
    if (depth >= recursionLimit)
        return 0;
    return Recurse(depth + 1, frame) + frame[1];
}

} // namespace

// The faults are meant to reach the trap as real signals: a sanitizer build
// must not stop them first as undefined behaviour.
__attribute__((no_sanitize("undefined"))) void TriggerFaultForTests(int kind)
{
    switch (kind) {
    case 1:
        *nullTarget = 1;
        break;
    case 2: {
        volatile int result = dividend / zeroDivisor;
        (void)result;
        break;
    }
    case 3: {
        volatile char root[2];
        Recurse(0, root);
        break;
    }
    default:
        break;
    }
}
