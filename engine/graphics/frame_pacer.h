// Paces frames to a fixed rate on the high-resolution clock, for displays whose
// refresh is far from the requested rate and for swaps that do not wait.
#pragma once

#include <cstdint>

class FramePacer {
public:
    // Returns at the next frame's time: one period after the previous one. A frame a
    // little late keeps the schedule; one later than that starts it again from now,
    // so a late frame is never followed by an early one.
    void WaitForNextFrame(int framesPerSecond);

private:
    uint64_t nextDeadline_ = 0;
};
