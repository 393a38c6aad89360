// Every sample layout the decoders hand the mixer, decoded from a WAV image and mixed at
// swings as large as the output passes unlimited, compared with the same mix computed in
// double precision: no width, rate, frequency, volume or pan overflows or loses more
// than the last bit.
#include "platform/platform_mixer.h"

#include <korvex/formats/sound_decode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr int kFrames = 64;
constexpr int kPulledFrames = 512;

struct WidthCase {
    const char* name;
    uint16_t formatTag;
    int bits;
    int channels;
    int rate;
    int frequency; // 0 plays at the file's rate
    int volume;
    int pan;
};

std::string Le(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// Swings from top to bottom first (the largest steps between neighbours), then a fixed
// noise; all just under full scale, where the output's limiter would begin to act.
std::vector<double> Signal(int count)
{
    constexpr double kPeak = 0.99;
    std::vector<double> values;
    uint32_t state = 12345;
    for (int i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        values.push_back(kPeak * (i < 8 ? (i % 2 == 0 ? 1.0 : -1.0) : double(int32_t(state)) / 2147483648.0));
    }
    return values;
}

// The integer a width stores for `value` in -1..1.
int64_t Quantised(double value, int bits)
{
    const double scale = std::ldexp(1.0, bits - 1);
    return std::clamp<int64_t>(std::llround(value * scale), int64_t(-scale), int64_t(scale) - 1);
}

// What the sample is worth on the 16-bit scale of the mix.
double Heard(double value, const WidthCase& c)
{
    if (c.formatTag == kFloat) return value * 32768.0;
    return std::ldexp(double(Quantised(value, c.bits)), 16 - c.bits);
}

std::string Encoded(double value, const WidthCase& c)
{
    if (c.formatTag == kFloat) {
        const float sample = float(value);
        uint32_t bits;
        static_assert(sizeof bits == sizeof sample);
        std::memcpy(&bits, &sample, sizeof bits);
        return Le(bits, 4);
    }
    const int64_t stored = Quantised(value, c.bits) + (c.bits == 8 ? 128 : 0);
    return Le(uint32_t(stored), c.bits / 8);
}

std::string WavImage(const WidthCase& c, const std::vector<double>& samples)
{
    const int block = c.channels * c.bits / 8;
    std::string fmt = Le(c.formatTag, 2) + Le(uint32_t(c.channels), 2) + Le(uint32_t(c.rate), 4) +
                      Le(uint32_t(c.rate * block), 4) + Le(uint32_t(block), 2) + Le(uint32_t(c.bits), 2);
    if (c.formatTag == kExtensible) {
        const char pcmGuid[] = "\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71";
        fmt += Le(22, 2) + Le(uint32_t(c.bits), 2) + Le(c.channels == 1 ? 4 : 3, 4) + std::string(pcmGuid, 16);
    }
    std::string data;
    for (double value : samples) data += Encoded(value, c);
    return "RIFF" + Le(uint32_t(20 + fmt.size() + data.size()), 4) + "WAVEfmt " + Le(uint32_t(fmt.size()), 4) + fmt +
           "data" + Le(uint32_t(data.size()), 4) + data;
}

double GainOf(int attenuation)
{
    return attenuation <= -10000 ? 0.0 : std::pow(10.0, attenuation / 2000.0);
}

// Output frame `i` of the looping voice, channel `side` (0 left, 1 right).
double Reference(const WidthCase& c, const std::vector<double>& samples, int i, int side, int outputRate)
{
    const int rate = c.frequency != 0 ? c.frequency : c.rate;
    const double position = std::fmod(double(i) * rate / outputRate, kFrames);
    const int index = int(position);
    const int channel = c.channels > 1 ? side : 0;
    const double a = Heard(samples[size_t(index * c.channels + channel)], c);
    const double b = Heard(samples[size_t((index + 1) % kFrames * c.channels + channel)], c);
    const double gain = side == 0 ? GainOf(c.volume - std::max(c.pan, 0)) : GainOf(c.volume + std::min(c.pan, 0));
    return std::clamp((a + (b - a) * (position - index)) * gain, -32768.0, 32767.0);
}

class MixerWidths : public testing::TestWithParam<WidthCase> {
protected:
    void SetUp() override
    {
        PlatformMixerSetOffline(true);
        ASSERT_EQ(PlatformMixerStart(), MixerStartResult::Started);
    }
    void TearDown() override
    {
        PlatformMixerReleaseBuffer(buffer_);
        PlatformMixerStop();
    }

    MixerBuffer* buffer_ = nullptr;
};

TEST_P(MixerWidths, MatchesTheMixInDoublePrecision)
{
    const WidthCase& c = GetParam();
    const std::vector<double> samples = Signal(kFrames * c.channels);
    const std::string image = WavImage(c, samples);
    PcmSound sound{};
    ASSERT_EQ(DecodeSoundMemory(image.data(), image.size(), &sound), 0);
    const MixerFormat format{sound.channels, sound.samplesPerSecond, sound.bitsPerSample,
                             sound.channels * sound.bitsPerSample / 8};
    buffer_ = PlatformMixerCreateBuffer(format, sound.size);
    ASSERT_NE(buffer_, nullptr);
    ASSERT_EQ(sound.size / format.blockAlign, kFrames);
    PlatformMixerWriteBuffer(buffer_, 0, sound.pcm, sound.size);
    ReleasePcmSound(&sound);
    ASSERT_TRUE(PlatformMixerSetFrequency(buffer_, c.frequency));
    ASSERT_TRUE(PlatformMixerSetVolume(buffer_, c.volume));
    ASSERT_TRUE(PlatformMixerSetPan(buffer_, c.pan));
    PlatformMixerPlay(buffer_, true);
    std::vector<int16_t> out(2 * kPulledFrames);
    PlatformMixerPull(out.data(), kPulledFrames);
    // The mix is off by its rounding to 16 bits and its 16.16 gain (under 0.8); the
    // float and extensible files reach it through the codec as 16-bit samples, rounded
    // or cut from the file's, up to one more.
    const double tolerance = c.formatTag == kPcm ? 1.0 : 2.0;
    for (int i = 0; i < kPulledFrames; ++i) {
        for (int side = 0; side < 2; ++side) {
            const double expected = Reference(c, samples, i, side, PlatformMixerSampleRate());
            ASSERT_NEAR(out[size_t(2 * i + side)], expected, tolerance) << "frame " << i << " channel " << side;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MixerWidths,
    testing::Values(WidthCase{"U8Mono", kPcm, 8, 1, 22050, 0, 0, 0},
                    WidthCase{"S16StereoFastest", kPcm, 16, 2, 44100, 200000, 0, 0},
                    WidthCase{"S24MonoSlowest", kPcm, 24, 1, 100, 0, 0, 0},
                    WidthCase{"S24StereoQuieterRight", kPcm, 24, 2, 96000, 0, -600, 2500},
                    WidthCase{"S32MonoAtLowestFrequency", kPcm, 32, 1, 44100, 100, 0, 0},
                    WidthCase{"S32StereoLeftOnly", kPcm, 32, 2, 200000, 0, -1, -10000},
                    WidthCase{"S32FourChannels", kPcm, 32, 4, 48000, 33333, -2000, 0},
                    WidthCase{"Float32Stereo", kFloat, 32, 2, 48000, 0, 0, 0},
                    WidthCase{"Float32MonoSilentLeft", kFloat, 32, 1, 8000, 0, -300, 10000},
                    WidthCase{"ExtensibleS24Stereo", kExtensible, 24, 2, 44100, 12345, 0, 0},
                    WidthCase{"ExtensibleS32Mono", kExtensible, 32, 1, 11025, 0, -9999, 0}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

} // namespace
