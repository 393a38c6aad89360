// Paces frames to a fixed rate on the high-resolution clock, for displays whose
// refresh is far from the requested rate and for swaps that do not wait.
#pragma once

#include <cstdint>

// The clock a pacer reads and waits on; the platform's counter unless a test gives its own.
struct PacerClock {
    uint64_t (*now)();
    uint64_t (*frequency)();
    void (*waitUntil)(uint64_t deadline);
};
PacerClock PlatformPacerClock();

class FramePacer {
public:
    explicit FramePacer(PacerClock clock = PlatformPacerClock()) : clock_(clock) {}

    // Returns at the next frame's time: one period after the previous one. A frame a
    // little late (or a wait that woke a little late) keeps the schedule; one later
    // than that starts it again from now, so a late frame is never followed by an
    // early one.
    void WaitForNextFrame(int framesPerSecond);

private:
    PacerClock clock_;
    uint64_t nextDeadline_ = 0;
};
