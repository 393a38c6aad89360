// Frame pacing on the monotonic counter.
#include "graphics/frame_pacer.h"

#include "platform/platform_clock.h"

void FramePacer::WaitForNextFrame(int framesPerSecond)
{
    if (framesPerSecond <= 0) framesPerSecond = 60;
    const uint64_t period = PlatformCounterFrequency() / uint64_t(framesPerSecond);
    const uint64_t now = PlatformCounter();
    if (nextDeadline_ == 0 || now > nextDeadline_ + period) {
        nextDeadline_ = now + period;
    } else {
        PlatformSleepUntilCounter(nextDeadline_);
        nextDeadline_ += period;
    }
}
