// The clocks and sleeps the engine runs on.
#pragma once

#include <cstdint>

// Milliseconds on a monotonic clock, wrapping at 2^32 like a multimedia timer.
uint32_t PlatformMillisecondCounter();

// A high-resolution monotonic counter and its ticks per second.
uint64_t PlatformCounter();
uint64_t PlatformCounterFrequency();

// The processor's time-stamp counter, or 0 where the processor has none.
uint64_t PlatformCycleCounter();

void PlatformSleepMilliseconds(uint32_t milliseconds);
// Sleeps until PlatformCounter() reaches `deadline` (returns at once when it has).
void PlatformSleepUntilCounter(uint64_t deadline);
// Returns as close after PlatformCounter() reaches `deadline` as the machine allows:
// sleeps through most of the time and spins through the last stretch, which a
// sleep would overshoot.
void PlatformWaitUntilCounter(uint64_t deadline);
