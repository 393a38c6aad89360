// A sound's volume, pan, frequency, pause and play position as a game sets them, heard
// in the pulled output: 255 leaves the samples exact, lower volumes and pans land on
// the documented levels, frequency stretches pitch and length, a pause is silence after
// which the same samples go on; and every refused call says why.
#include "sound/pulled_output.h"

#include <functional>

namespace {

// The square's amplitude; volume 255 must pass it unchanged, and every lower level is checked
// against what it becomes.
constexpr int kLevel = 16000;

// A square wave at +-kLevel on both sides, changing sign every 50 frames.
std::vector<int16_t> Square(int frames)
{
    std::vector<int16_t> samples;
    // Frames 0..49 are +16000, 50..99 are -16000 and so on; each frame is two equal samples, left
    // and right.
    for (int i = 0; i < frames; ++i) samples.insert(samples.end(), 2, int16_t((i / 50) % 2 == 0 ? kLevel : -kLevel));
    return samples;
}

// The left (side 0) or right (side 1) samples of stereo frames.
std::vector<int16_t> Side(const std::vector<int16_t>& frames, int side)
{
    std::vector<int16_t> samples;
    // Starts at index 0 or 1 and steps by 2, so n stereo frames yield n samples.
    for (size_t i = size_t(side); i < frames.size(); i += 2) samples.push_back(frames[i]);
    return samples;
}

// The square at +-level, one side.
std::vector<int16_t> SquareAt(int frames, int level)
{
    std::vector<int16_t> samples;
    // A level of 0 gives all zeros, the expectation for a silenced side.
    for (int i = 0; i < frames; ++i) samples.push_back(int16_t((i / 50) % 2 == 0 ? level : -level));
    return samples;
}

using SoundControls = PulledOutput;

// Volume 128 takes 11.97 dB off (gain 16519/65536), 64 24.01 dB; a pan of 128 plays
// the far side as at volume 127 (12.11 dB off).
TEST_F(SoundControls, VolumeAndPanLandOnTheDocumentedLevelsAndFullVolumeIsExact)
{
    struct Case {
        int volume;
        int pan;
        int left; // what +-16000 becomes on each side
        int right;
    };
    // One buffer of 1000 stereo frames; each case pulls exactly 1000 frames, playing the sound to
    // its end before the next start.
    const int handle = Load(WavImage(2, 44100, Square(1000)));
    // Levels are 16000 times the gain: 16000 * 16519 / 65536 = 4032.96, heard as 4033 at volume
    // 128. A negative pan lowers the right side, a positive one the left, and 255 either way
    // silences that side.
    for (const Case& c : {Case{255, 0, 16000, 16000}, Case{200, 0, 9843, 9843}, Case{128, 0, 4033, 4033},
                          Case{64, 0, 1008, 1008}, Case{0, 0, 0, 0}, Case{255, -255, 16000, 0},
                          Case{255, -128, 16000, 3969}, Case{255, 128, 3969, 16000}, Case{255, 255, 0, 16000}}) {
        ASSERT_EQ(SetSoundVolume(handle, c.volume), 0);
        ASSERT_EQ(SetSoundPan(handle, c.pan), 0);
        EXPECT_EQ(GetSoundVolume(handle), c.volume);
        EXPECT_EQ(GetSoundPan(handle), c.pan);
        // The three-argument start plays with the volume and pan just set.
        ASSERT_EQ(StartSound(handle, kPlayBackground, 1), 0);
        const std::vector<int16_t> out = PullOutput(1000);
        // Exact equality, with no rounding slack in any sample; PullOutput prefills with 1234, so
        // an unwritten frame would fail here too.
        EXPECT_EQ(Side(out, 0), SquareAt(1000, c.left)) << c.volume << " " << c.pan;
        EXPECT_EQ(Side(out, 1), SquareAt(1000, c.right)) << c.volume << " " << c.pan;
    }
}

TEST_F(SoundControls, VolumeAndPanChangeAPlayingSound)
{
    const int handle = Load(WavImage(2, 44100, Square(1000)));
    ASSERT_EQ(StartSound(handle, kPlayBackground, 1, 128, 0), 0);
    // The five-argument start sets volume 128 and pan 0 for this play.
    EXPECT_EQ(Side(PullOutput(500), 0), SquareAt(500, 4033));
    ASSERT_EQ(SetSoundVolume(handle, 255), 0);
    ASSERT_EQ(SetSoundPan(handle, 255), 0);
    const std::vector<int16_t> rest = PullOutput(500);
    // Both changes act from the very next frame: the left is silent for all 500, and the right
    // goes on at full level where the square left off, frames 500..999.
    EXPECT_EQ(Side(rest, 0), std::vector<int16_t>(500, 0));
    const std::vector<int16_t> full = SquareAt(1000, 16000);
    EXPECT_EQ(Side(rest, 1), std::vector<int16_t>(full.begin() + 500, full.end()));
}

// The player's volumes are kept across start-up: each test here puts them back.
class SoundVolumeGroups : public PulledOutput {
protected:
    void TearDown() override
    {
        // Put back before the base TearDown shuts the engine down.
        SetEffectsVolume(100);
        SetMusicVolume(100);
        PulledOutput::TearDown();
    }
};

// A sound in the music's group follows the music volume and only it; the effects'
// group (the default) the effects volume; the sound's own volume applies in both, and
// every buffer of the sound takes the group, at the next start and while playing.
TEST_F(SoundVolumeGroups, GroupChoosesWhichPlayerVolumeScalesTheSound)
{
    struct Case {
        int group;
        int effects;
        int music;
        int volume;
        int level; // what +-16000 becomes
    };
    const int handle = Load(WavImage(2, 44100, Square(1000)), 3);
    // A player volume of 50 percent gives a quarter, 16000 / 4 = 4000, and 0 gives silence. The
    // other group's volume never matters, and volume 128 still gives 4033 when its group's volume
    // is 100.
    for (const Case& c : {Case{kSoundGroupEffects, 100, 0, 255, 16000}, Case{kSoundGroupEffects, 50, 100, 255, 4000},
                          Case{kSoundGroupEffects, 0, 100, 255, 0}, Case{kSoundGroupMusic, 0, 100, 255, 16000},
                          Case{kSoundGroupMusic, 100, 50, 255, 4000}, Case{kSoundGroupMusic, 100, 0, 255, 0},
                          Case{kSoundGroupMusic, 0, 100, 128, 4033}, Case{kSoundGroupEffects, 100, 0, 128, 4033}}) {
        ASSERT_EQ(SetSoundVolumeGroup(handle, c.group), 0);
        ASSERT_EQ(SetEffectsVolume(c.effects), 0);
        ASSERT_EQ(SetMusicVolume(c.music), 0);
        for (int start = 0; start < 3; ++start) { // each of the three buffers in turn
            ASSERT_EQ(StartSound(handle, kPlayBackground, 1, c.volume, 0), 0);
            const std::vector<int16_t> out = PullOutput(1000);
            EXPECT_EQ(Side(out, 0), SquareAt(1000, c.level)) << c.group << " " << c.effects << " " << c.music;
            EXPECT_EQ(Side(out, 1), SquareAt(1000, c.level)) << c.group << " " << c.effects << " " << c.music;
        }
    }
    // The last case left the effects group with effects at 100, so this start plays at full level.
    ASSERT_EQ(StartSound(handle, kPlayBackground, 1, 255, 0), 0);
    EXPECT_EQ(Side(PullOutput(500), 0), SquareAt(500, 16000));
    ASSERT_EQ(SetSoundVolumeGroup(handle, kSoundGroupEffects), 0); // effects at 100, music at 0
    // Moving to the music group, whose volume is 0, silences the sound from the next frame on.
    ASSERT_EQ(SetSoundVolumeGroup(handle, kSoundGroupMusic), 0);
    EXPECT_EQ(Side(PullOutput(500), 0), std::vector<int16_t>(500, 0)) << "a playing sound changes group at once";
}

TEST_F(SoundControls, FrequencyChangesPitchAndLength)
{
    // 1000 mono frames; the mix plays mono on both sides, and only the left side is checked.
    const std::vector<int16_t> ramp = Ramp(1000);
    const int handle = Load(WavImage(1, 44100, ramp));
    EXPECT_EQ(GetSoundFrequency(handle), 44100);
    ASSERT_EQ(SetSoundFrequency(handle, 22050), 0);
    EXPECT_EQ(GetSoundFrequency(handle), 22050);
    ASSERT_EQ(StartSound(handle, kPlayBackground, 1), 0);
    // At half rate, 1000 frames last 2000 output frames, so after 1999 the sound is still playing.
    const std::vector<int16_t> slow = Side(PullOutput(1999), 0);
    EXPECT_EQ(IsSoundPlaying(handle), 1) << "half the rate lasts twice as long";
    // Every second output frame falls exactly on a file frame.
    for (size_t i = 0; i < ramp.size(); ++i) EXPECT_EQ(slow[2 * i], ramp[i]) << i;
    // ramp[0] = -15000 and ramp[1] = -14947: the sum -29947 halved by integer division gives
    // -14973.
    EXPECT_EQ(slow[1], (ramp[0] + ramp[1]) / 2) << "the frames between are interpolated";
    // The 2000th frame ends the sound.
    PullOutput(1);
    EXPECT_EQ(IsSoundPlaying(handle), 0);

    ASSERT_EQ(SetSoundFrequency(handle, 88200), 0);
    ASSERT_EQ(StartSound(handle, kPlayBackground, 1), 0);
    const std::vector<int16_t> fast = Side(PullOutput(500), 0);
    // At double rate output frame i lands on file frame 2i, and 500 frames use up all 1000.
    for (size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i], ramp[2 * i]) << i;
    EXPECT_EQ(IsSoundPlaying(handle), 0) << "twice the rate lasts half as long";

    // -1 asks for the file's own rate again, 44100.
    ASSERT_EQ(SetSoundFrequency(handle, -1), 0);
    EXPECT_EQ(GetSoundFrequency(handle), 44100);
}

TEST_F(SoundControls, PauseIsSilenceAndResumeGoesOnWithTheSameSamples)
{
    // 4000 samples are 2000 stereo frames.
    const std::vector<int16_t> ramp = Ramp(4000);
    const int handle = StartOnce(WavImage(2, 44100, ramp));
    std::vector<int16_t> heard = PullOutput(700);
    ASSERT_EQ(PauseSound(handle), 0);
    EXPECT_EQ(IsSoundPlaying(handle), 0);
    EXPECT_EQ(PullOutput(300), std::vector<int16_t>(600, 0));
    // The position counts frames played, 700, and the paused frames add none.
    EXPECT_EQ(GetSoundPosition(handle), 700);
    ASSERT_EQ(ResumeSound(handle), 0);
    EXPECT_EQ(IsSoundPlaying(handle), 1);
    // 1300 frames are the 2000 - 700 left; joined with the first pull they must be the whole file.
    const std::vector<int16_t> rest = PullOutput(1300);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_EQ(heard, ramp);
}

TEST_F(SoundControls, PositionInFramesAndMillisecondsOfTheLatestStart)
{
    const std::vector<int16_t> ramp = Ramp(20000); // 10000 frames
    const int handle = Load(WavImage(2, 44100, ramp), 2);
    ASSERT_EQ(StartSound(handle, kPlayBackground, 1), 0);
    PullOutput(441);
    EXPECT_EQ(GetSoundPosition(handle), 441);
    // 441 frames at 44100 Hz are 10 ms.
    EXPECT_EQ(GetSoundPositionMilliseconds(handle), 10);
    ASSERT_EQ(StartSound(handle, kPlayBackground, 1), 0); // the second buffer
    PullOutput(100);
    // The position is that of the latest start's buffer: 100, not 441 + 100.
    EXPECT_EQ(GetSoundPosition(handle), 100);
    ASSERT_EQ(StopSound(handle), 0);

    // Set while stopped; the start below, with 0 rather than 1 as its third argument, begins
    // there.
    ASSERT_EQ(SetSoundPosition(handle, 3000), 0);
    EXPECT_EQ(GetSoundPosition(handle), 3000);
    ASSERT_EQ(StartSound(handle, kPlayBackground, 0), 0);
    // Frame 3000 is sample 6000 in the interleaved ramp.
    EXPECT_EQ(PullOutput(100), std::vector<int16_t>(ramp.begin() + 6000, ramp.begin() + 6200));
    ASSERT_EQ(SetSoundPositionMilliseconds(handle, 50), 0); // frame 2205, while playing
    // Frame 2205 is sample 4410.
    EXPECT_EQ(PullOutput(100), std::vector<int16_t>(ramp.begin() + 4410, ramp.begin() + 4610));
    // 2205 + 100 = 2305 frames, 52.27 ms, reported as 52 whole milliseconds.
    EXPECT_EQ(GetSoundPositionMilliseconds(handle), 52);
}

// The failing calls, each with the text it leaves; before start-up as well.
struct Refusal {
    // Printed when a case fails.
    const char* call;
    // The call under test, capturing the handle by reference where it needs one.
    std::function<int()> run;
    // The return value it must give.
    int result;
    // The exact last-error text it must leave.
    std::string text;
};

void ExpectRefusals(const std::vector<Refusal>& refusals)
{
    for (const Refusal& refusal : refusals) {
        // Cleared first so that text left by an earlier call cannot pass for this one's.
        ClearLastErrorText();
        EXPECT_EQ(refusal.run(), refusal.result) << refusal.call;
        EXPECT_EQ(GetLastErrorText(), refusal.text) << refusal.call;
    }
}

TEST_F(SoundControls, RefusedCallsSayWhy)
{
    const int handle = Load(WavImage(2, 44100, Square(1000)));
    // handle + 1 is used throughout as a handle no sound has; bad is its text in the messages.
    const std::string bad = std::to_string(handle + 1);
    // GetSoundPan fails with kSoundPanError rather than -1, since -1 is a valid pan. The position
    // ranges follow from the 1000-frame sound: frames 0..999, and 1000 / 44100 s is 22.68 ms, so
    // milliseconds 0..22. The buffer count of 11 is reported even though the four-byte image is
    // not decodable either. PauseSound and ResumeSound fail because the sound has not been
    // started, and SetSoundOutputPulled because the fixture made that choice before start-up.
    std::vector<Refusal> refusals = {
        {"SetSoundVolume", [&] { return SetSoundVolume(handle, 256); }, -1, "SetSoundVolume: volume 256 out of range 0..255"},
        {"SetSoundVolume", [&] { return SetSoundVolume(handle + 1, 0); }, -1, "SetSoundVolume: invalid sound handle " + bad},
        {"GetSoundVolume", [&] { return GetSoundVolume(handle + 1); }, -1, "GetSoundVolume: invalid sound handle " + bad},
        {"SetSoundPan", [&] { return SetSoundPan(handle, -256); }, -1, "SetSoundPan: pan -256 out of range -255..255"},
        {"GetSoundPan", [&] { return GetSoundPan(handle + 1); }, kSoundPanError, "GetSoundPan: invalid sound handle " + bad},
        {"SetSoundVolumeGroup", [&] { return SetSoundVolumeGroup(handle, 2); }, -1,
         "SetSoundVolumeGroup: group 2 is neither kSoundGroupEffects (0) nor kSoundGroupMusic (1)"},
        {"SetSoundVolumeGroup", [&] { return SetSoundVolumeGroup(handle + 1, kSoundGroupMusic); }, -1,
         "SetSoundVolumeGroup: invalid sound handle " + bad},
        {"SetSoundFrequency", [&] { return SetSoundFrequency(handle, 99); }, -1,
         "SetSoundFrequency: frequency 99 Hz out of range 100..200000 (0 or -1: the file's own rate)"},
        {"GetSoundFrequency", [&] { return GetSoundFrequency(handle + 1); }, -1,
         "GetSoundFrequency: invalid sound handle " + bad},
        {"StartSound", [&] { return StartSound(handle + 1, kPlayBackground, 1); }, -1,
         "StartSound: invalid sound handle " + bad},
        {"StartSound short", [&] { return StartSound(handle, kPlayBackground, 1, 255, 300); }, -1,
         "StartSound: pan 300 out of range -255..255"},
        {"StopSound", [&] { return StopSound(handle + 1); }, -1, "StopSound: invalid sound handle " + bad},
        {"IsSoundPlaying", [&] { return IsSoundPlaying(handle + 1); }, -1, "IsSoundPlaying: invalid sound handle " + bad},
        {"DeleteSound", [&] { return DeleteSound(handle + 1); }, -1, "DeleteSound: invalid sound handle " + bad},
        {"PauseSound", [&] { return PauseSound(handle); }, -1,
         "PauseSound: sound handle " + std::to_string(handle) + " is not playing"},
        {"ResumeSound", [&] { return ResumeSound(handle); }, -1,
         "ResumeSound: sound handle " + std::to_string(handle) + " is not paused"},
        {"SetSoundPosition", [&] { return SetSoundPosition(handle, 1000); }, -1,
         "SetSoundPosition: frame 1000 out of range 0..999"},
        {"SetSoundPositionMilliseconds", [&] { return SetSoundPositionMilliseconds(handle, 23); }, -1,
         "SetSoundPositionMilliseconds: 23 ms out of range 0..22 ms"},
        {"GetSoundPosition", [&] { return GetSoundPosition(handle + 1); }, -1,
         "GetSoundPosition: invalid sound handle " + bad},
        {"SetSoundCreateMode", [] { return SetSoundCreateMode(4); }, -1, "SetSoundCreateMode: mode 4 out of range 0..3"},
        {"LoadSoundFromImage", [] { return LoadSoundFromImage("RIFF", 4, 1, -1); }, -1,
         "LoadSoundFromImage: not a sound format the engine decodes, or a damaged image"},
        {"LoadSoundFromImage", [] { return LoadSoundFromImage("RIFF", 4, 11, -1); }, -1,
         "LoadSoundFromImage: buffer count 11 out of range 1..10"},
        {"LoadSoundFile", [] { return LoadSoundFile(nullptr, 1, -1); }, -1, "LoadSoundFile: no path given"},
        {"PullSoundOutput", [] { return PullSoundOutput(nullptr, 4); }, -1, "PullSoundOutput: no frame buffer given"},
        {"SetSoundOutputPulled", [] { return SetSoundOutputPulled(1); }, -1,
         "SetSoundOutputPulled: the engine has started; choose before EngineStartup"},
        {"SetEffectsVolume", [] { return SetEffectsVolume(101); }, -1, "SetEffectsVolume: volume 101 out of range 0..100"},
        {"SetMusicVolume", [] { return SetMusicVolume(-1); }, -1, "SetMusicVolume: volume -1 out of range 0..100"},
        {"PlayBackgroundMusic", [] { return PlayBackgroundMusic(nullptr, kPlayLoop); }, -1,
         "PlayBackgroundMusic: no path given"},
        {"PauseBackgroundMusic", [] { return PauseBackgroundMusic(); }, -1,
         "PauseBackgroundMusic: no background music is playing"},
        {"ResumeBackgroundMusic", [] { return ResumeBackgroundMusic(); }, -1,
         "ResumeBackgroundMusic: no background music is playing"},
        {"SetBackgroundMusicVolume", [] { return SetBackgroundMusicVolume(10); }, -1,
         "SetBackgroundMusicVolume: no background music is playing"},
        {"GetBackgroundMusicPosition", [] { return GetBackgroundMusicPosition(); }, -1,
         "GetBackgroundMusicPosition: no background music is playing"},
        {"PrepareMusicFile", [] { return PrepareMusicFile(nullptr); }, -1, "PrepareMusicFile: no path given"},
    };
    ExpectRefusals(refusals);
    // Started now, so ResumeSound on a playing sound is shown to fail with the same text.
    ASSERT_EQ(StartSound(handle, kPlayBackground, 1), 0);
    ExpectRefusals({{"ResumeSound playing", [&] { return ResumeSound(handle); }, -1,
                     "ResumeSound: sound handle " + std::to_string(handle) + " is not paused"}});
    // Cleared so that the empty text below can only mean SetSoundVolume left it untouched.
    ClearLastErrorText();
    EXPECT_EQ(SetSoundVolume(handle, 100), 0);
    EXPECT_STREQ(GetLastErrorText(), "") << "a call that succeeds leaves the text alone";
}

// No fixture: the engine is never started, so each call refuses for the same reason.
TEST(SoundControlsBeforeStartup, EveryCallSaysTheSoundSystemIsNotRunning)
{
    ExpectRefusals({
        {"SetSoundVolume", [] { return SetSoundVolume(1, 10); }, -1, "SetSoundVolume: the sound system is not running"},
        {"StartSound", [] { return StartSound(1, kPlayBackground, 1); }, -1, "StartSound: the sound system is not running"},
        {"SetSoundVolumeGroup", [] { return SetSoundVolumeGroup(1, kSoundGroupMusic); }, -1,
         "SetSoundVolumeGroup: the sound system is not running"},
        {"PauseSound", [] { return PauseSound(1); }, -1, "PauseSound: the sound system is not running"},
        {"GetSoundPosition", [] { return GetSoundPosition(1); }, -1, "GetSoundPosition: the sound system is not running"},
        {"DeleteAllSounds", [] { return DeleteAllSounds(); }, -1, "DeleteAllSounds: the sound system is not running"},
        {"LoadSoundFile", [] { return LoadSoundFile("a.wav", 1, -1); }, -1, "LoadSoundFile: the sound system is not running"},
        {"SoundOutputSampleRate", [] { return SoundOutputSampleRate(); }, -1,
         "SoundOutputSampleRate: the sound system is not running"},
        {"PauseBackgroundMusic", [] { return PauseBackgroundMusic(); }, -1,
         "PauseBackgroundMusic: the sound system is not running"},
    });
}

} // namespace
