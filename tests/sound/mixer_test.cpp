// The software mixer pulled directly: buffers, looping, gains, resampling, limiting
// and sources give exact samples.
#include "platform/platform_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// One channel, 44100 Hz, 16 bits and two bytes a frame.
constexpr MixerFormat kMono16{1, 44100, 16, 2};

class MixerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Offline mode lets Pull drive the mix instead of an audio device.
        PlatformMixerSetOffline(true);
        ASSERT_EQ(PlatformMixerStart(), MixerStartResult::Started);
    }
    void TearDown() override
    {
        // Buffers are released before the mixer stops.
        for (MixerBuffer* buffer : buffers_) PlatformMixerReleaseBuffer(buffer);
        PlatformMixerStop();
    }

    MixerBuffer* Buffer(const MixerFormat& format, const std::vector<int16_t>& samples)
    {
        // Sizes are in bytes, at two a 16-bit sample. Each buffer is recorded so that TearDown
        // releases it.
        MixerBuffer* buffer = PlatformMixerCreateBuffer(format, int(samples.size() * 2));
        PlatformMixerWriteBuffer(buffer, 0, samples.data(), int(samples.size() * 2));
        buffers_.push_back(buffer);
        return buffer;
    }

    // Output is always 16-bit stereo, so `frames` frames take twice as many samples. A mono buffer
    // appears on both sides.
    static std::vector<int16_t> Pull(int frames)
    {
        std::vector<int16_t> out(size_t(frames) * 2);
        PlatformMixerPull(out.data(), frames);
        return out;
    }

    std::vector<MixerBuffer*> buffers_;
};

TEST_F(MixerTest, OneShotPlaysOnceThenStopsWithCursorBackAtStart)
{
    MixerBuffer* buffer = Buffer(kMono16, {100, 200, 300});
    PlatformMixerPlay(buffer, false);
    // Three frames play, and the fourth output frame is silence. After a one-shot ends, its cursor
    // returns to 0.
    EXPECT_EQ(Pull(4), (std::vector<int16_t>{100, 100, 200, 200, 300, 300, 0, 0}));
    EXPECT_FALSE(PlatformMixerIsPlaying(buffer));
    EXPECT_EQ(PlatformMixerPlayPosition(buffer), 0);
}

TEST_F(MixerTest, LoopWrapsWithoutGapAndStopKeepsCursor)
{
    MixerBuffer* buffer = Buffer(kMono16, {1, 2, 3});
    PlatformMixerPlay(buffer, true);
    EXPECT_EQ(Pull(5), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2}));
    PlatformMixerStopBuffer(buffer);
    // The position is in bytes. Five frames of a three-frame loop leave the cursor on frame 2,
    // which is byte 4.
    EXPECT_EQ(PlatformMixerPlayPosition(buffer), 4);
    EXPECT_EQ(Pull(1), (std::vector<int16_t>{0, 0}));
}

TEST_F(MixerTest, DuplicatesShareSamplesButNotCursors)
{
    MixerBuffer* original = Buffer(kMono16, {10, 20, 30, 40});
    MixerBuffer* copy = PlatformMixerDuplicateBuffer(original);
    buffers_.push_back(copy);
    PlatformMixerPlay(original, false);
    Pull(2);
    PlatformMixerPlay(copy, false);
    // The original is on its third frame (30) when the copy starts at its first (10), giving 40.
    // The next frame gives 40 + 20 = 60.
    EXPECT_EQ(Pull(2), (std::vector<int16_t>{40, 40, 60, 60}));
}

TEST_F(MixerTest, VolumeAndPanAttenuateInHundredthsOfADecibel)
{
    MixerBuffer* buffer = Buffer(kMono16, {10000, 10000});
    PlatformMixerSetVolume(buffer, -600);
    PlatformMixerSetPan(buffer, 10000);
    PlatformMixerPlay(buffer, false);
    // −600 hundredths of a decibel is an amplitude of 0.50119. A pan of 10000 is fully right and
    // silences the left side.
    EXPECT_EQ(Pull(1), (std::vector<int16_t>{0, 5012})); // 10000 x 0.50119, rounded
    // The refused values are a volume above 0 and a pan below −10000; the same test refuses a
    // frequency of 50.
    EXPECT_FALSE(PlatformMixerSetVolume(buffer, 1));
    EXPECT_FALSE(PlatformMixerSetPan(buffer, -10001));
    EXPECT_FALSE(PlatformMixerSetFrequency(buffer, 50));
}

TEST_F(MixerTest, HalfRateInterpolatesBetweenFrames)
{
    MixerBuffer* buffer = Buffer({1, 22050, 16, 2}, {0, 1000, 2000});
    PlatformMixerPlay(buffer, false);
    // At half the output rate, each source frame spans two output frames, and the odd ones take
    // the midpoint. The last frame is held at 2000 rather than faded toward 0.
    EXPECT_EQ(Pull(6), (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}));
}

// The limiter brings a sum past full scale to just under it, the next frame too while
// its gain holds.
TEST_F(MixerTest, SumPastFullScaleIsLimitedNotWrapped)
{
    // Each frame sums to ±60000, well past the 16-bit range.
    MixerBuffer* a = Buffer(kMono16, {30000, -30000});
    MixerBuffer* b = Buffer(kMono16, {30000, -30000});
    PlatformMixerPlay(a, false);
    PlatformMixerPlay(b, false);
    const std::vector<int16_t> out = Pull(2);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(out[i], 32766, 1) << i;
        EXPECT_NEAR(out[2 + i], -32766, 1) << i;
    }
}

TEST_F(MixerTest, EightBitAndStereoLayouts)
{
    MixerBuffer* bytes = PlatformMixerCreateBuffer({1, 44100, 8, 1}, 2);
    buffers_.push_back(bytes);
    // 8-bit samples are unsigned around 128 and scaled by 256, so 129 → 256 and 126 → −512. The
    // stereo buffer adds its own left and right to them.
    const uint8_t unsignedSamples[] = {128 + 1, 128 - 2};
    PlatformMixerWriteBuffer(bytes, 0, unsignedSamples, 2);
    MixerBuffer* stereo = Buffer({2, 44100, 16, 4}, {5, -7, 9, -11});
    PlatformMixerPlay(bytes, false);
    PlatformMixerPlay(stereo, false);
    EXPECT_EQ(Pull(2), (std::vector<int16_t>{256 + 5, 256 - 7, -512 + 9, -512 - 11}));
}

TEST_F(MixerTest, GuardedRingHoldsInsteadOfReplayingOldData)
{
    MixerBuffer* ring = Buffer(kMono16, {1, 2, 3, 4});
    // Only 4 bytes, two frames, are playable. The looping cursor stops at that limit and outputs
    // silence rather than wrapping back to frames it has already played.
    PlatformMixerSetPlayableBytes(ring, 4);
    PlatformMixerPlay(ring, true);
    EXPECT_EQ(Pull(3), (std::vector<int16_t>{1, 1, 2, 2, 0, 0}));
    PlatformMixerAddPlayableBytes(ring, 4);
    // Four more playable bytes release frames 3 and 4, then the cursor holds again.
    EXPECT_EQ(Pull(3), (std::vector<int16_t>{3, 3, 4, 4, 0, 0}));
}

// Counts its calls and adds 100 to every sample of the frames the buffers already mixed.
void AddHundred(void* calls, int16_t* frames, int frameCount, int)
{
    ++*static_cast<int*>(calls);
    for (int i = 0; i < 2 * frameCount; ++i) frames[i] = int16_t(frames[i] + 100);
}

TEST_F(MixerTest, SourcesAddAfterTheBuffersUntilDetached)
{
    int calls = 0;
    const int id = PlatformMixerAttachSource(AddHundred, &calls);
    ASSERT_GE(id, 0);
    MixerBuffer* buffer = Buffer(kMono16, {7});
    PlatformMixerPlay(buffer, false);
    // A single call covers both pulled frames: 7 + 100, then 0 + 100. After detaching, the source
    // is not called again and output is back to 0.
    EXPECT_EQ(Pull(2), (std::vector<int16_t>{107, 107, 100, 100}));
    PlatformMixerDetachSource(id);
    EXPECT_EQ(Pull(1), (std::vector<int16_t>{0, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PlatformMixerSampleRate(), 44100);
}

TEST_F(MixerTest, UnplayableFormatsAreRefused)
{
    // The refused formats are zero channels, a zero rate, 12 bits, and stereo 16-bit with only two
    // bytes a frame. A one-byte buffer is refused for a format with two-byte frames.
    EXPECT_EQ(PlatformMixerCreateBuffer({0, 44100, 16, 0}, 4), nullptr);
    EXPECT_EQ(PlatformMixerCreateBuffer({1, 0, 16, 2}, 4), nullptr);
    EXPECT_EQ(PlatformMixerCreateBuffer({1, 44100, 12, 2}, 4), nullptr);
    EXPECT_EQ(PlatformMixerCreateBuffer({2, 44100, 16, 2}, 4), nullptr);
    EXPECT_EQ(PlatformMixerCreateBuffer(kMono16, 1), nullptr);
}

} // namespace
