// Sound tests run the real sound system on the mixer without an output device (or on
// the dummy device where timing matters) and pull the mixed samples themselves.
#pragma once

#include "core/system_info.h"
#include "core/log.h"
#include "platform/platform_mixer.h"
#include <korvex/sound.h>
#include "sound/sound_system.h"
#include "log_capture.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <string>
#include <vector>

// A file decoded by vorbisfile alone.
inline std::vector<int16_t> ReadWithVorbisfile(const std::string& path)
{
    OggVorbis_File file;
    ov_fopen(path.c_str(), &file);
    std::vector<int16_t> samples;
    char buffer[4096];
    int link = 0;
    for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &link)) > 0;)
        samples.insert(samples.end(), reinterpret_cast<int16_t*>(buffer), reinterpret_cast<int16_t*>(buffer + got));
    ov_clear(&file);
    return samples;
}

inline std::string SoundFixture(const std::string& name)
{
    return std::string(KORVEX_SOURCE_DIR) + "/tests/fixtures/sound/" + name;
}

// A RIFF/WAVE image of 16-bit PCM samples.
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

// The next `frames` stereo frames of the mix.
inline std::vector<int16_t> PullMix(int frames)
{
    std::vector<int16_t> out(size_t(frames) * 2);
    PlatformMixerPull(out.data(), frames);
    return out;
}

class SoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(folder_.path().string());
        SetLogFileEnabled(1);
        LogOpen();
        SetLogicalProcessorCount(1); // refills run when the test says
        PlatformMixerSetOffline(true);
        ASSERT_EQ(SoundStartup(), 0);
    }
    void TearDown() override
    {
        SoundShutdown();
        PlatformMixerSetOffline(false);
    }

    static std::vector<int16_t> Pull(int frames) { return PullMix(frames); }

    static int LoadImage(const std::string& image, int buffers = 3)
    {
        return LoadSoundFromImage(image.data(), int(image.size()), buffers, -1);
    }

    TemporaryFolder folder_;
    LogCapture log_;
};
