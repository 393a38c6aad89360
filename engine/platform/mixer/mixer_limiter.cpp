// A peak limiter without look-ahead, so the output is never delayed: a frame whose
// loudest side would pass the ceiling sets the gain that brings it exactly to the
// ceiling. The gain then holds for a few milliseconds (a drum hit's next swing is as
// loud) and recovers towards 1 with a time constant of tens of milliseconds; near 1 it
// snaps back to exactly 1, and at 1 the sums pass through untouched.
#include "platform/mixer/mixer_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kHoldSeconds = 0.005f;
constexpr float kReleaseSeconds = 0.040f;
constexpr float kUnityGainSnap = 0.9995f;

int32_t Louder(int32_t left, int32_t right) { return std::max(std::abs(left), std::abs(right)); }

} // namespace

void LimitMix(MixLimiter& limiter, const int32_t* sums, int16_t* out, int frameCount, int sampleRate)
{
    const int holdFrames = int(kHoldSeconds * float(sampleRate));
    const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * float(sampleRate)));
    for (int i = 0; i < frameCount; ++i) {
        const int32_t left = sums[2 * i];
        const int32_t right = sums[2 * i + 1];
        const int32_t peak = Louder(left, right);
        if (limiter.gain < 1.0f) {
            if (limiter.holdFrames > 0) --limiter.holdFrames;
            else limiter.gain += (1.0f - limiter.gain) * release;
            if (limiter.gain >= kUnityGainSnap) limiter.gain = 1.0f;
        }
        if (float(peak) * limiter.gain > float(kLimiterCeiling)) {
            limiter.gain = float(kLimiterCeiling) / float(peak);
            limiter.holdFrames = holdFrames;
        }
        if (limiter.gain == 1.0f) {
            out[2 * i] = int16_t(left);
            out[2 * i + 1] = int16_t(right);
            continue;
        }
        // Truncation towards zero keeps the scaled peak at or under the ceiling.
        out[2 * i] = int16_t(std::clamp(int32_t(float(left) * limiter.gain), -kLimiterCeiling, kLimiterCeiling));
        out[2 * i + 1] = int16_t(std::clamp(int32_t(float(right) * limiter.gain), -kLimiterCeiling, kLimiterCeiling));
    }
}
