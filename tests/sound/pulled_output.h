// The engine started headless with its sound output pulled by the test (frames come
// only when the test asks), and the helpers of the tests that read that output
// through the public calls.
#pragma once

#include <korvex/core.h>
#include <korvex/sound.h>

#include "log_capture.h"
#include "sound/wav_image.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<int16_t> PullOutput(int frames)
{
    std::vector<int16_t> out(size_t(frames) * 2, 1234);
    EXPECT_EQ(PullSoundOutput(out.data(), frames), 0);
    return out;
}

// The largest magnitude among the samples.
inline int Loudest(const std::vector<int16_t>& samples)
{
    int loudest = 0;
    for (int16_t sample : samples) loudest = std::max(loudest, std::abs(int(sample)));
    return loudest;
}

// `count` samples in a ramp that no two neighbours share.
inline std::vector<int16_t> Ramp(int count)
{
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) samples[size_t(i)] = int16_t(i * 53 % 30000 - 15000);
    return samples;
}

class PulledOutput : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("TMPDIR", folder_.path().string().c_str(), 1);
        ASSERT_EQ(SetSoundOutputPulled(1), 0);
        SetLogFileEnabled(1);
        ChangeWindowMode(1);
        ASSERT_EQ(EngineStartup(), 0);
    }
    void TearDown() override
    {
        EngineShutdown();
        SetSoundOutputPulled(0);
        unsetenv("TMPDIR");
    }

    static int Load(const std::string& image, int buffers = 1)
    {
        const int handle = LoadSoundFromImage(image.data(), int(image.size()), buffers, -1);
        EXPECT_GE(handle, 0);
        return handle;
    }

    int StartOnce(const std::string& image)
    {
        const int handle = Load(image);
        EXPECT_EQ(StartSound(handle, kPlayBackground, 1), 0);
        return handle;
    }

    TemporaryFolder folder_;
    WorkingDirectory workingDirectory_{folder_.path()};
    LogCapture log_;
};
