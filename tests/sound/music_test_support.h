// Helpers of the background music tests: an engine started headless with the mixer
// offline (frames come only when the test pulls them) or on the dummy device, MIDI
// files written to a temporary folder, and measures of the rendered sound.
#pragma once

#include <korvex/core.h>
#include "platform/platform_mixer.h"
#include <korvex/sound.h>
#include "sound/midi_bytes.h"

#include "log_capture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace musictest {

constexpr int kRate = 44100;
constexpr int kBlock = 441; // 10 ms
constexpr int kSilence = 16; // samples this close to zero count as silence

inline std::string GameTune(const char* name) { return SourcePath("Data", name); }

class MusicTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("TMPDIR", folder.path().string().c_str(), 1);
        PlatformMixerSetOffline(offline_);
        SetLogFileEnabled(1);
        ChangeWindowMode(1);
        ASSERT_EQ(EngineStartup(), 0);
    }
    void TearDown() override
    {
        EngineShutdown();
        PlatformMixerSetOffline(false);
        unsetenv("TMPDIR");
    }

    std::string Write(const char* name, const MidiBytes& bytes)
    {
        const std::string path = folder.file(name);
        WriteWholeFile(path, AsString(bytes));
        return path;
    }

    // Pulls `blocks` blocks of the mix, pumping messages after each (as a frame of the
    // game would); `playing` gets IsBackgroundMusicPlaying after each pump.
    std::vector<int16_t> Render(int blocks, std::vector<int>* playing = nullptr)
    {
        std::vector<int16_t> frames(size_t(blocks) * kBlock * 2);
        for (int block = 0; block < blocks; ++block) {
            PlatformMixerPull(frames.data() + size_t(block) * kBlock * 2, kBlock);
            PumpMessages();
            if (playing != nullptr) playing->push_back(IsBackgroundMusicPlaying());
        }
        return frames;
    }

    TemporaryFolder folder;
    WorkingDirectory workingDirectory{folder.path()};
    LogCapture log;
    bool offline_ = true;
};

// Two seconds at 480 ticks per quarter and 120 beats a minute: a piano note of a
// quarter second, a rest of a second and a quarter, and a note of half a second that
// lasts to the end.
inline MidiBytes TwoSecondTuneWithARest()
{
    return Concat({Header(0, 1, 480),
                   Chunk("MTrk", Concat({Event(0, {0xC0, 0}), Event(0, {0x90, 60, 100}), Event(240, {0x80, 60, 0}),
                                         Event(1200, {0x90, 67, 100}), Event(480, {0x80, 67, 0}), EndOfTrack(0)}))});
}

inline bool SilentFrame(const std::vector<int16_t>& frames, size_t frame)
{
    return std::abs(frames[2 * frame]) <= kSilence && std::abs(frames[2 * frame + 1]) <= kSilence;
}

// The first frame that sounds, or -1.
inline long FirstSoundingFrame(const std::vector<int16_t>& frames)
{
    for (size_t frame = 0; frame < frames.size() / 2; ++frame)
        if (!SilentFrame(frames, frame)) return long(frame);
    return -1;
}

// The longest run of silent frames within [from, to).
inline long LongestSilence(const std::vector<int16_t>& frames, size_t from, size_t to)
{
    long longest = 0, run = 0;
    for (size_t frame = from; frame < to; ++frame) {
        run = SilentFrame(frames, frame) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace musictest
