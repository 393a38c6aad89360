// The silent pace: the mixer driven by the clock instead of a device (see mixer_silence.h).
#include "platform/mixer/mixer_silence.h"

#include "platform/mixer/mixer_state.h"
#include "platform/platform_clock.h"

#include <algorithm>

namespace {

constexpr int kBlockFrames = 512; // as the device pulls them

void MixAndDrop(int64_t frames)
{
    int16_t scratch[kBlockFrames * 2];
    while (frames > 0) {
        const int block = int(std::min<int64_t>(frames, kBlockFrames));
        MixerRender(scratch, block);
        frames -= block;
    }
}

} // namespace

void SilentPace::Restart()
{
    startCounter = PlatformCounter();
    framesMixed = 0;
}

void SilentPace::MixDueFrames()
{
    const uint64_t second = PlatformCounterFrequency();
    const int64_t rate = Mixer().sampleRate;
    uint64_t elapsed = PlatformCounter() - startCounter;
    // Whole seconds mixed move into the start, so that the product below stays small.
    while (elapsed >= second && framesMixed >= rate) {
        startCounter += second;
        elapsed -= second;
        framesMixed -= rate;
    }
    if (elapsed > 2 * second) { // a stall: only its last second is made up
        startCounter += elapsed - second;
        elapsed = second;
        framesMixed = 0;
    }
    const int64_t due = int64_t(elapsed * uint64_t(rate) / second);
    MixAndDrop(due - framesMixed);
    framesMixed = std::max(framesMixed, due);
}
