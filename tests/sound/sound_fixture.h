// Sound tests run the real sound system on the mixer without an output device (or on
// the dummy device where timing matters) and pull the mixed samples themselves.
#pragma once

#include "core/system_info.h"
#include "core/log.h"
#include "platform/platform_mixer.h"
#include <korvex/sound.h>
#include "sound/sound_subsystem.h"
#include "log_capture.h"
#include "sound/wav_image.h"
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
    return SourcePath("tests/fixtures/sound", name);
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
