// Linked into every target of the ThreadSanitizer build only.
//
// libstdc++'s timed mutexes wait on the steady clock through
// pthread_mutex_clocklock, which clang 14's ThreadSanitizer does not
// intercept: it misses the lock, reports its unlock as "unlock of an
// unlocked mutex" and sees no ordering through it. This definition takes
// the place of the C library's and waits through pthread_mutex_timedlock,
// which ThreadSanitizer knows, with the deadline moved to the real-time
// clock.
#define _GNU_SOURCE
#include <pthread.h>
#include <time.h>

int pthread_mutex_clocklock(pthread_mutex_t *restrict mutex, clockid_t clock,
                            const struct timespec *restrict deadline)
{
    if (clock == CLOCK_REALTIME)
        return pthread_mutex_timedlock(mutex, deadline);
    struct timespec now, real;
    clock_gettime(clock, &now);
    clock_gettime(CLOCK_REALTIME, &real);
    long long left = (long long)(deadline->tv_sec - now.tv_sec) * 1000000000LL + (deadline->tv_nsec - now.tv_nsec);
    if (left < 0)
        left = 0;
    left += real.tv_nsec;
    real.tv_sec += (time_t)(left / 1000000000LL);
    real.tv_nsec = (long)(left % 1000000000LL);
    return pthread_mutex_timedlock(mutex, &real);
}
