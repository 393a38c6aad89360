// The engine's clocks: a 31-bit millisecond clock and a microsecond clock backed by
// the high-resolution counter, or by the millisecond clock when the start-up
// accuracy test finds the counter updating less often.
#pragma once

#include <cstdint>

uint64_t GetMicroseconds(int allowCycleCounter);

// The clock sources the accuracy test compares; tests pass stand-ins.
struct TimerSources {
    uint32_t (*milliseconds)();
    uint64_t (*counter)();
};

// Start-up only: records whether a counter exists, compares how often each source
// updates, logs the result and picks the source of GetMicroseconds.
void TestTimerAccuracy(const TimerSources& sources);
void TestTimerAccuracy();

// 1 when GetMicroseconds reads the high-resolution counter.
int PerfCounterUsed();
