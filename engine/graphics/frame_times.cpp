// Frame times from the presents' moments on the high-resolution counter, and the two
// questions a game asks of them.
#include "graphics/frame_times.h"

#include <korvex/graphics.h>

#include "core/last_error.h"
#include "graphics/device_setup.h"
#include "platform/platform_clock.h"

#include <algorithm>
#include <climits>

namespace {

constexpr uint64_t kMicrosPerSecond = 1000000;

FrameTimes shown;

} // namespace

void FrameTimes::RecordPresent(uint64_t counter, uint64_t frequency)
{
    newest_ = (newest_ + 1) % kKept;
    presents_[newest_] = counter;
    count_ = std::min(count_ + 1, kKept);
    frequency_ = std::max<uint64_t>(frequency, 1);
}

uint64_t FrameTimes::Present(size_t back) const { return presents_[(newest_ + kKept - back) % kKept]; }

int FrameTimes::LastFrameMicroseconds() const
{
    if (count_ < 2) return 0;
    const uint64_t ticks = Present(0) - Present(1);
    // Whole seconds and the rest apart, so that no product overflows.
    const uint64_t micros = ticks / frequency_ * kMicrosPerSecond + ticks % frequency_ * kMicrosPerSecond / frequency_;
    return int(std::min<uint64_t>(micros, INT_MAX));
}

double FrameTimes::FramesPerSecond() const
{
    const uint64_t last = Present(0);
    size_t frames = 0;
    // Frame n ends at present n - 1 and starts at present n (counted back from the newest).
    while (frames + 1 < count_ && last - Present(frames) < frequency_) ++frames;
    const uint64_t span = last - Present(frames);
    return span == 0 ? 0.0 : double(frames) * double(frequency_) / double(span);
}

void ForgetFrameTimes() { shown = FrameTimes{}; }

void RecordFrameShown() { shown.RecordPresent(PlatformCounter(), PlatformCounterFrequency()); }

int GetFrameMicroseconds()
{
    if (!GraphicsOpen()) return SetLastErrorText("GetFrameMicroseconds: the engine has not started");
    return shown.LastFrameMicroseconds();
}

double GetFramesPerSecond()
{
    if (!GraphicsOpen()) return SetLastErrorText("GetFramesPerSecond: the engine has not started");
    return shown.FramesPerSecond();
}
