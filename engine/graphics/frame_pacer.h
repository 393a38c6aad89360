// Paces frames to a fixed rate on the high-resolution clock, for displays whose
// refresh is far from the requested rate and for swaps that do not wait.
#pragma once

#include <cstdint>

class FramePacer {
public:
    // Sleeps until one period after the previous frame's deadline. A frame that ran
    // late restarts the schedule from now instead of hurrying to catch up.
    void WaitForNextFrame(int framesPerSecond);

private:
    uint64_t nextDeadline_ = 0;
};
