// RIFF/WAVE file images of 16-bit PCM made in memory, for the sound tests and the
// benchmarks that load sounds from memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A RIFF/WAVE image of 16-bit PCM samples, interleaved when `channels` is 2.
inline std::string WavImage(int channels, int rate, const std::vector<int16_t>& samples)
{
    auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string image = "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(uint32_t(channels), 2) +
                        le(uint32_t(rate), 4) + le(uint32_t(rate * channels * 2), 4) + le(uint32_t(channels * 2), 2) +
                        le(16, 2) + "data" + le(dataBytes, 4);
    for (int16_t sample : samples) image += le(uint16_t(sample), 2);
    return image;
}
