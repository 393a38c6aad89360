// Clocks and the start-up timer accuracy test.
#include "core/timers.h"

#include <korvex/core.h>
#include "core/run_state.h"
#include "core/system_info.h"
#include "core/log.h"
#include "platform/platform_clock.h"

namespace {

constexpr int kChangesToCount = 60;
constexpr uint32_t kTestLimitMilliseconds = 1000;

// perfCounterUsed starts at 1, so before TestTimerAccuracy runs, GetMicroseconds already reads the
// high-resolution counter whenever it has a frequency.
struct TimerState {
    int perfCounterUsed = 1;
    uint64_t perfFrequency = PlatformCounterFrequency();
    uint32_t timerPeriodMin = 1;
    int useCpuCycleCounter = 0;
};

TimerState timers;

// counter x 1000000 / divisor without overflow for any counter value.
uint64_t ScaleToMicroseconds(uint64_t counter, uint64_t divisor)
{
    // The 128-bit product cannot overflow; a counter of 25,000,000 at 10,000,000 Hz gives
    // 2,500,000 µs.
    return uint64_t((unsigned __int128)counter * 1000000u / divisor);
}

} // namespace

int GetMilliseconds()
{
    // Masked to 31 bits so the int is never negative; it wraps to 0 after about 24.8 days.
    return int(PlatformMillisecondCounter() & 0x7FFFFFFFu);
}

void WaitMilliseconds(int milliseconds)
{
    if (milliseconds > 0) PlatformSleepMilliseconds(uint32_t(milliseconds));
}

uint64_t GetMicroseconds(int allowCycleCounter)
{
    const uint64_t cpuClockHz = CurrentSystemInfo().cpuClockHz;
    // Uses the cycle counter only when all four conditions hold, including a measured clock speed.
    // Otherwise it uses the high-resolution counter, and the millisecond clock last.
    if (timers.useCpuCycleCounter == 1 && allowCycleCounter == 1 && CurrentRunState().initialised && cpuClockHz != 0)
        return ScaleToMicroseconds(PlatformCycleCounter(), cpuClockHz);
    if (timers.perfCounterUsed && timers.perfFrequency != 0)
        return ScaleToMicroseconds(PlatformCounter(), timers.perfFrequency);
    return uint64_t(PlatformMillisecondCounter()) * 1000u;
}

void TestTimerAccuracy(const TimerSources& sources)
{
    timers.perfCounterUsed = timers.perfFrequency != 0;
    if (!timers.perfCounterUsed) return;
    LogWrite("タイマーの精度を検査します\n");
    int mmChanges = 0;
    int pcChanges = 0;
    uint32_t lastMilliseconds = sources.milliseconds();
    uint64_t lastCounter = sources.counter();
    const uint32_t start = sources.milliseconds();
    for (;;) {
        // The loop ends when either source has changed 60 times or one second of the millisecond
        // source has passed. The unsigned difference stays correct across a wrap.
        if (pcChanges == kChangesToCount) break;
        if (uint32_t(sources.milliseconds() - start) >= kTestLimitMilliseconds) break;
        const uint64_t counter = sources.counter();
        if (counter != lastCounter) {
            ++pcChanges;
            lastCounter = counter;
        }
        const uint32_t milliseconds = sources.milliseconds();
        if (milliseconds != lastMilliseconds) {
            ++mmChanges;
            lastMilliseconds = milliseconds;
        }
        if (mmChanges == kChangesToCount) break;
    }
    LogPrintf("精度結果 更新回数 マルチメディアタイマー：%d  パフォーマンスカウンター：%d", mmChanges, pcChanges);
    LogWrite(" ");
    // More millisecond updates than counter updates switch to the millisecond clock; a tie keeps
    // the counter.
    if (mmChanges > pcChanges) {
        LogPrintf("Multi Media Timer を使用します Timer 精度 : %d.00 ms ", int(timers.timerPeriodMin));
        // From here GetMicroseconds skips the counter branch and, unless it takes the cycle
        // counter, returns the millisecond clock times 1000.
        timers.perfCounterUsed = 0;
    } else {
        LogPrintf("パフォーマンスカウンターを使用します タイマー精度 : %lf KHz ", double(timers.perfFrequency) / 1000.0);
    }
    LogWrite(" ");
}

void TestTimerAccuracy()
{
    TestTimerAccuracy({PlatformMillisecondCounter, PlatformCounter});
}

int PerfCounterUsed() { return timers.perfCounterUsed; }

