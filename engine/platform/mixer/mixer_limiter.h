// The limiter on the final mix: the summed voices and sources come out unchanged while
// they stay inside 16 bits; a sum that would pass that ceiling turns the gain down at
// once, just enough, and the gain comes back over tens of milliseconds.
#pragma once

#include <cstdint>

// The loudest sample the limiter lets through, one step under full scale, so that a
// limited mix never reads as clipped.
constexpr int32_t kLimiterCeiling = 32766;

struct MixLimiter {
    float gain = 1.0f;
    int holdFrames = 0; // frames the gain stays down before it recovers
};

// Converts `frameCount` stereo frames of 32-bit sums to 16-bit output at `sampleRate`.
// Both channels share one gain, so the stereo image stays where it was.
void LimitMix(MixLimiter& limiter, const int32_t* sums, int16_t* out, int frameCount, int sampleRate);
