// Frame pacing on the monotonic counter.
#include "graphics/frame_pacer.h"

#include "platform/platform_clock.h"

namespace {

constexpr int kDefaultFrameRate = 60;
// How late a frame may be and still count as on schedule: the frame after it is
// shortened by at most this much.
constexpr uint64_t kCatchUpDivisor = 2000; // 0.5 ms

} // namespace

PacerClock PlatformPacerClock() { return PacerClock{PlatformCounter, PlatformCounterFrequency, PlatformWaitUntilCounter}; }

void FramePacer::WaitForNextFrame(int framesPerSecond)
{
    if (framesPerSecond <= 0) framesPerSecond = kDefaultFrameRate;
    const uint64_t frequency = clock_.frequency();
    const uint64_t period = frequency / uint64_t(framesPerSecond);
    if (nextDeadline_ != 0 && clock_.now() < nextDeadline_) clock_.waitUntil(nextDeadline_);
    // Read the clock again: a thread kept off the core wakes late, and that frame is
    // as late as one that took too long to draw.
    const uint64_t now = clock_.now();
    const bool onSchedule = nextDeadline_ != 0 && now <= nextDeadline_ + frequency / kCatchUpDivisor;
    nextDeadline_ = (onSchedule ? nextDeadline_ : now) + period;
}
