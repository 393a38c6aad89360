// The mixed output as a program sees it through the public calls: pulled instead of
// played (sounds and MIDI music come out of the pull, exact where nothing scales
// them), refused outside that mode, and mirrored block by block to the observer.
#include <korvex/core.h>
#include <korvex/sound.h>

#include "sound/music_test_support.h"
#include "sound/pulled_output.h"
#include "sound/sound_fixture.h"

#include <algorithm>

namespace {

TEST_F(PulledOutput, WavStartedOnceComesOutExactlyAndEndsWithItsLastFrame)
{
    const std::vector<int16_t> ramp = Ramp(2000);
    const std::vector<int16_t> monoOnBothSides = [&] {
        std::vector<int16_t> stereo;
        for (size_t i = 0; i < 1000; ++i) stereo.insert(stereo.end(), {ramp[i], ramp[i]});
        return stereo;
    }();
    struct Case {
        int channels;
        std::vector<int16_t> samples;
        std::vector<int16_t> expected;
    };
    for (const Case& c : {Case{2, ramp, ramp}, Case{1, {ramp.begin(), ramp.begin() + 1000}, monoOnBothSides}}) {
        const int handle = StartOnce(WavImage(c.channels, 44100, c.samples));
        std::vector<int16_t> out = PullOutput(600);
        EXPECT_EQ(IsSoundPlaying(handle), 1) << c.channels;
        const std::vector<int16_t> rest = PullOutput(400);
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_EQ(out, c.expected) << c.channels;
        EXPECT_EQ(IsSoundPlaying(handle), 0) << c.channels;
        EXPECT_EQ(PullOutput(100), std::vector<int16_t>(200, 0)) << c.channels;
    }
    EXPECT_EQ(SoundOutputSampleRate(), 44100);
}

TEST_F(PulledOutput, PullRefusesBadArgumentsAndTheModeCannotChangeWhileRunning)
{
    int16_t frames[8] = {};
    EXPECT_EQ(PullSoundOutput(nullptr, 4), -1);
    EXPECT_EQ(PullSoundOutput(frames, -1), -1);
    EXPECT_EQ(PullSoundOutput(frames, 0), 0);
    EXPECT_EQ(SetSoundOutputPulled(0), -1);
    EXPECT_EQ(PullSoundOutput(frames, 4), 0);
}

struct Observed {
    std::vector<int16_t> frames;
    std::vector<int> blockSizes;
};

void Observe(void* userData, const int16_t* stereoFrames, int frameCount)
{
    Observed& observed = *static_cast<Observed*>(userData);
    observed.frames.insert(observed.frames.end(), stereoFrames, stereoFrames + 2 * frameCount);
    observed.blockSizes.push_back(frameCount);
}

TEST_F(PulledOutput, ObserverSeesEachPulledBlockUntilRemoved)
{
    StartOnce(WavImage(2, 44100, Ramp(4000)));
    Observed observed;
    ASSERT_EQ(SetSoundOutputObserver(Observe, &observed), 0);
    std::vector<int16_t> pulled = PullOutput(300);
    const std::vector<int16_t> second = PullOutput(1500);
    pulled.insert(pulled.end(), second.begin(), second.end());
    EXPECT_EQ(observed.frames, pulled);
    EXPECT_EQ(observed.blockSizes, (std::vector<int>{300, 1500}));
    ASSERT_EQ(SetSoundOutputObserver(nullptr, nullptr), 0);
    PullOutput(100);
    EXPECT_EQ(observed.blockSizes.size(), 2u);
}

TEST_F(PulledOutput, MidiMusicSoundsInThePull)
{
    if (SoundFontPath().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    ASSERT_EQ(PlayBackgroundMusic(musictest::GameTune("bio-sunshine.mid").c_str(), kPlayLoop), 0);
    const std::vector<int16_t> second = PullOutput(44100);
    const auto loudest = std::max_element(second.begin(), second.end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 1000);
}

// A square wave of `frames` stereo frames swinging between +level and -level every
// 50 frames (441 Hz).
std::vector<int16_t> Square(int frames, int level)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) samples.insert(samples.end(), 2, int16_t((i / 50) % 2 == 0 ? level : -level));
    return samples;
}

// The limiter is not heard while the sum fits: an effect one step under full scale
// comes out exact. Eight at once never reach full scale, and once they end the next
// effect comes out exact again.
TEST_F(PulledOutput, LimiterKeepsTheSumUnderFullScaleAndLetsAFittingSumThrough)
{
    const std::string loud = WavImage(2, 44100, Square(4410, 32766));
    StartOnce(loud);
    EXPECT_EQ(PullOutput(4410), Square(4410, 32766));
    for (int i = 0; i < 8; ++i) StartOnce(loud);
    const std::vector<int16_t> limited = PullOutput(4410);
    EXPECT_LE(Loudest(limited), 32766);
    EXPECT_GT(Loudest(limited), 32000) << "limited, not silenced";
    PullOutput(44100); // the gain recovers
    const std::vector<int16_t> ramp = Ramp(2000);
    StartOnce(WavImage(2, 44100, ramp));
    EXPECT_EQ(PullOutput(1000), ramp);
}

TEST_F(PulledOutput, VolumesScaleTheirGroupAndFullVolumeLeavesSamplesExact)
{
    const std::vector<int16_t> ramp = Ramp(2000);
    ASSERT_EQ(SetMusicVolume(0), 0);
    StartOnce(WavImage(2, 44100, ramp));
    EXPECT_EQ(PullOutput(1000), ramp) << "the music volume leaves effects alone";
    ASSERT_EQ(SetEffectsVolume(50), 0);
    StartOnce(WavImage(2, 44100, ramp));
    const std::vector<int16_t> quarter = PullOutput(1000);
    for (size_t i = 0; i < ramp.size(); ++i) EXPECT_NEAR(quarter[i], ramp[i] / 4, 1) << i;
    EXPECT_EQ(SetEffectsVolume(101), -1);
    ASSERT_EQ(SetEffectsVolume(100), 0);
    ASSERT_EQ(SetMusicVolume(100), 0);
}

// Before start-up, and with the engine playing on the (dummy) device, nothing pulls.
TEST(SoundOutput, PullFailsUnlessStartedPulled)
{
    int16_t frames[8] = {};
    EXPECT_EQ(PullSoundOutput(frames, 4), -1);
    EXPECT_EQ(SetSoundOutputObserver(Observe, nullptr), -1);
    EXPECT_EQ(SoundOutputSampleRate(), -1);
    TemporaryFolder folder;
    WorkingDirectory workingDirectory(folder.path());
    ChangeWindowMode(1);
    ASSERT_EQ(EngineStartup(), 0);
    EXPECT_EQ(PullSoundOutput(frames, 4), -1);
    EngineShutdown();
}

} // namespace
