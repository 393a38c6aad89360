// Clocks on CLOCK_MONOTONIC, sleeps on clock_nanosleep.
#include "platform/platform_clock.h"

#include <cerrno>
#include <sched.h>
#include <time.h>

namespace {

// Nanoseconds per second, so the counter and its frequency are in the same unit that timespec
// splits into seconds and nanoseconds.
constexpr uint64_t kNanosecondsPerSecond = 1000000000ull;
// Wake-ups from a sleep come up to about a millisecond late on a busy desktop.
constexpr uint64_t kSpinNanoseconds = 1000000ull;

// Whole nanoseconds on CLOCK_MONOTONIC, which changes of the wall clock do not move; 64 bits hold
// about 584 years of them.
uint64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * kNanosecondsPerSecond + uint64_t(now.tv_nsec);
}

} // namespace

uint32_t PlatformMillisecondCounter()
{
    // Wraps after 2^32 ms, about 49.7 days, so callers should compare differences.
    return uint32_t(MonotonicNanoseconds() / 1000000ull);
}

uint64_t PlatformCounter() { return MonotonicNanoseconds(); }

uint64_t PlatformCounterFrequency() { return kNanosecondsPerSecond; }

void PlatformSleepMilliseconds(uint32_t milliseconds)
{
    // Splits the count for timespec: 2500 ms becomes {2 s, 500000000 ns}.
    timespec duration{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    // clock_nanosleep returns the error number rather than setting errno. On EINTR it writes the
    // time still left into `duration`, so the loop sleeps only the remainder.
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &duration, &duration) == EINTR) {
    }
}

void PlatformSleepUntilCounter(uint64_t deadline)
{
    // The deadline is in PlatformCounter's nanoseconds on the same clock. An absolute sleep
    // retried after EINTR keeps the same end, so it never drifts.
    timespec until{time_t(deadline / kNanosecondsPerSecond), long(deadline % kNanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void PlatformWaitUntilCounter(uint64_t deadline)
{
    // Sleeps to 1 ms before the deadline, then yields until it passes. A deadline of 5000000000
    // sleeps to 4999000000. The guard keeps deadlines of 1 ms or less from wrapping below zero.
    if (deadline > kSpinNanoseconds) PlatformSleepUntilCounter(deadline - kSpinNanoseconds);
    while (MonotonicNanoseconds() < deadline) sched_yield();
}
