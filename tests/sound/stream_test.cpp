// Stream sounds refilled at 30 ms steps on the offline mixer: a long stream plays
// exactly its decoded data, loops without a gap, holds instead of repeating when the
// refills stall, stops and continues; and a shutdown while the refill thread feeds a
// stream on a real device is clean.
#include "sound_fixture.h"

#include "sound/sound_state.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// One Play step pulls this many frames, so positions below are multiples of it: ten steps are
// 13230 frames.
constexpr int kRefillFrames = 1323; // 30 ms at 44100 Hz

using Samples = std::vector<int16_t>;

// sweep.ogg decoded by the library alone (mono).
Samples StraightDecode() { return ReadWithVorbisfile(SoundFixture("sweep.ogg")); }

// The samples with every run of 100 or more zeros taken out (the sweep itself never
// stays at 0 that long).
Samples WithoutLongSilences(const Samples& samples)
{
    // Example: {5, 0, 0, 7} is kept whole, while 5, then 150 zeros, then 7 gives {5, 7}; the stall
    // test uses this to cut out the silence a stall leaves.
    Samples kept;
    size_t i = 0;
    while (i < samples.size()) {
        size_t end = i;
        while (end < samples.size() && samples[end] == 0) ++end;
        if (end - i < 100) kept.insert(kept.end(), samples.begin() + long(i), samples.begin() + long(end));
        // The non-zero sample that ended the run is always kept, and i moves past it.
        if (end < samples.size()) kept.push_back(samples[end]);
        i = end + 1;
    }
    return kept;
}

class StreamTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // With this mode set before the load, sweep.ogg must load as a stream, as the assertion
        // below checks.
        SetSoundCreateMode(2);
        handle_ = LoadSoundFile(SoundFixture("sweep.ogg").c_str(), 3, -1);
        ASSERT_NE(handle_, -1);
        ASSERT_EQ(Sound().table.Lookup(handle_)->streamFlag, 1);
    }

    // The left channel of `steps` refill periods, refilling after each unless stalled.
    static Samples Play(int steps, bool refill = true)
    {
        Samples left;
        for (int i = 0; i < steps; ++i) {
            const Samples out = Pull(kRefillFrames);
            // The even indices are the left channel; the mono sweep appears on both sides.
            for (size_t k = 0; k < out.size(); k += 2) left.push_back(out[k]);
            // The fixture's single logical processor leaves refills to this call, so skipping it
            // starves the stream.
            if (refill) RefillAllStreams();
        }
        return left;
    }

    int handle_ = -1;
};

TEST_F(StreamTest, PlaysExactlyTheDecodedDataThenStops)
{
    const Samples expected = StraightDecode();
    ASSERT_EQ(StartSound(handle_, kPlayBackground, 1), 0);
    // Ten spare periods past the decoded length must come out as pure silence.
    const Samples played = Play(int(expected.size() / kRefillFrames) + 10);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), played.begin()));
    EXPECT_TRUE(std::all_of(played.begin() + long(expected.size()), played.end(), [](int16_t s) { return s == 0; }));
    EXPECT_EQ(IsSoundPlaying(handle_), 0);
    StartSound(handle_, kPlayBackground, 0); // the stream went back to its start by itself
    EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + kRefillFrames, Play(1).begin()));
}

TEST_F(StreamTest, LoopsWithoutAGap)
{
    const Samples expected = StraightDecode();
    StartSound(handle_, kPlayLoop, 1);
    // Integer division rounds down, so one extra step covers two full passes; the second pass must
    // begin exactly at expected.size() for there to be no gap.
    const Samples played = Play(int(expected.size() * 2 / kRefillFrames) + 1);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), played.begin()));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), played.begin() + long(expected.size())));
}

TEST_F(StreamTest, AStallHoldsTheStreamInsteadOfRepeatingOrDropping)
{
    const Samples expected = StraightDecode();
    StartSound(handle_, kPlayBackground, 1);
    Samples played = Play(20);
    const Samples stalled = Play(40, false); // 1.2 s without a refill
    played.insert(played.end(), stalled.begin(), stalled.end());
    const Samples rest = Play(int(expected.size() / kRefillFrames) + 10);
    played.insert(played.end(), rest.begin(), rest.end());
    // Once the stall's silence is dropped, the output must match the decode sample for sample:
    // nothing repeated during the stall and nothing skipped after it.
    const Samples heard = WithoutLongSilences(played);
    // Keeps the comparison from reading past the end of heard.
    ASSERT_GE(heard.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), heard.begin()));
}

TEST_F(StreamTest, StopThenContinueOrRestart)
{
    const Samples expected = StraightDecode();
    StartSound(handle_, kPlayBackground, 1);
    Play(10);
    EXPECT_EQ(StartSound(handle_, kPlayBackground, 0), -1); // busy
    StopSound(handle_);
    EXPECT_EQ(IsSoundPlaying(handle_), 0);
    StartSound(handle_, kPlayBackground, 0);
    const Samples continued = Play(1);
    // fromTop 0 after the stop continues at frame 13230, where the ten steps left off.
    EXPECT_TRUE(std::equal(continued.begin(), continued.end(), expected.begin() + 10 * kRefillFrames));
    StopSound(handle_);
    StartSound(handle_, kPlayBackground, 1);
    const Samples restarted = Play(1);
    EXPECT_TRUE(std::equal(restarted.begin(), restarted.end(), expected.begin()));
}

TEST_F(StreamTest, PauseHoldsTheStreamAndAPositionMovesIt)
{
    const Samples expected = StraightDecode();
    StartSound(handle_, kPlayBackground, 1);
    Samples heard = Play(10);
    ASSERT_EQ(PauseSound(handle_), 0);
    EXPECT_EQ(IsSoundPlaying(handle_), 0);
    const Samples paused = Play(20); // refills run meanwhile
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](int16_t s) { return s == 0; }));
    // The position stays at ten periods even though refills ran during the pause.
    EXPECT_EQ(GetSoundPosition(handle_), 10 * kRefillFrames);
    ASSERT_EQ(ResumeSound(handle_), 0);
    const Samples resumed = Play(10);
    heard.insert(heard.end(), resumed.begin(), resumed.end());
    // The twenty periods heard around the pause match the first 26460 decoded samples without a
    // gap.
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), expected.begin()));

    ASSERT_EQ(SetSoundPosition(handle_, 200000), 0);
    EXPECT_EQ(GetSoundPosition(handle_), 200000);
    const Samples moved = Play(40);
    EXPECT_TRUE(std::equal(moved.begin(), moved.end(), expected.begin() + 200000));
    // Forty steps from frame 200000 reach 252920, and 252920 frames at 44100 Hz are 5735.1 ms,
    // reported as 5735.
    EXPECT_EQ(GetSoundPositionMilliseconds(handle_), 5735); // frame 252920
    // 1000 ms is frame 44100 at this rate.
    ASSERT_EQ(SetSoundPositionMilliseconds(handle_, 1000), 0);
    EXPECT_TRUE(std::equal(expected.begin() + 44100, expected.begin() + 44100 + kRefillFrames, Play(1).begin()));
}

TEST(StreamOnDevice, ShutdownWhileTheRefillThreadFeedsAStreamIsClean)
{
    TemporaryFolder folder;
    SetLogFolder(folder.path().string());
    LogOpen();
    // Without the fixture the mixer is not set offline, and two logical processors let the refill
    // thread feed the stream on its own.
    SetLogicalProcessorCount(2);
    ASSERT_EQ(SoundStartup(), 0);
    SetSoundCreateMode(2);
    const int handle = LoadSoundFile(SoundFixture("sweep.ogg").c_str(), 3, -1);
    ASSERT_NE(handle, -1);
    StartSound(handle, kPlayLoop, 1);
    const int start = PlatformMixerPlayPosition(Sound().table.Lookup(handle)->buffers[0].buffer);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // A moved play position shows the device consuming the buffer, and playedBytes above zero
    // shows that the refill thread fed it.
    EXPECT_NE(PlatformMixerPlayPosition(Sound().table.Lookup(handle)->buffers[0].buffer), start);
    EXPECT_EQ(Sound().table.Lookup(handle)->stream.playedBytes > 0, true);
    EXPECT_EQ(SoundShutdown(), 0);
    // Shutdown must succeed while the stream is still looping, and must leave the refill thread
    // stopped.
    EXPECT_FALSE(SoundRefillThreadRunning());
}

} // namespace
