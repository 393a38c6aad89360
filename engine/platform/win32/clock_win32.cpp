// Clocks on the performance counter, sleeps on Sleep (SDL sets the system timer to a
// one-millisecond period at start-up).
#include "platform/platform_clock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// Wake-ups from Sleep come up to a timer period late; the last stretch is spun.
constexpr uint64_t kSpinMicroseconds = 2000;

uint64_t Frequency()
{
    static const uint64_t frequency = [] {
        LARGE_INTEGER value{};
        QueryPerformanceFrequency(&value);
        return uint64_t(value.QuadPart);
    }();
    return frequency;
}

// Whole milliseconds from now until the counter reaches `deadline`, rounded up.
uint32_t MillisecondsUntil(uint64_t deadline, uint64_t now)
{
    const uint64_t ticks = deadline - now;
    const uint64_t milliseconds = (ticks * 1000 + Frequency() - 1) / Frequency();
    return milliseconds > 0xFFFFFFFEull ? 0xFFFFFFFEu : uint32_t(milliseconds);
}

} // namespace

uint32_t PlatformMillisecondCounter()
{
    const uint64_t counter = PlatformCounter();
    const uint64_t frequency = Frequency();
    return uint32_t(counter / frequency * 1000 + counter % frequency * 1000 / frequency);
}

uint64_t PlatformCounter()
{
    LARGE_INTEGER value{};
    QueryPerformanceCounter(&value);
    return uint64_t(value.QuadPart);
}

uint64_t PlatformCounterFrequency() { return Frequency(); }

void PlatformSleepMilliseconds(uint32_t milliseconds) { Sleep(milliseconds); }

void PlatformSleepUntilCounter(uint64_t deadline)
{
    for (uint64_t now = PlatformCounter(); now < deadline; now = PlatformCounter()) Sleep(MillisecondsUntil(deadline, now));
}

void PlatformWaitUntilCounter(uint64_t deadline)
{
    const uint64_t spin = kSpinMicroseconds * Frequency() / 1000000;
    if (deadline > spin) PlatformSleepUntilCounter(deadline - spin);
    while (PlatformCounter() < deadline) SwitchToThread();
}
