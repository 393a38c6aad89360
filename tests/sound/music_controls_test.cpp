// Pausing, the volume and the position of background music, heard in the offline mix:
// a stream piece (a WAV file) sample for sample, a MIDI piece through the
// synthesiser; and the SoundFont that stands in when KORVEX_SOUNDFONT's cannot be used.
#include "platform/midi/midi_synth.h"
#include "sound/music_test_support.h"
#include "sound/wav_image.h"

#include <cmath>

namespace musictest {
namespace {

// The path SoundFontPath() must report once KORVEX_SOUNDFONT's file is refused; the fallback test
// runs only when the synthesiser already uses this one.
constexpr const char* kSystemSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// Root mean square over every sample, left and right alike as they lie interleaved; an empty
// vector divides 0 by 0 and gives not a number.
double Rms(const std::vector<int16_t>& samples)
{
    double sum = 0;
    for (int16_t sample : samples) sum += double(sample) * sample;
    return std::sqrt(sum / double(samples.size()));
}

// Each mono sample twice, left then right, so {5, -7} becomes {5, 5, -7, -7}: what a mono piece at
// full volume should come out as in the stereo mix.
std::vector<int16_t> Stereo(const std::vector<int16_t>& mono)
{
    std::vector<int16_t> stereo;
    for (int16_t sample : mono) stereo.insert(stereo.end(), {sample, sample});
    return stereo;
}

using MusicControls = MusicTest;

// Half a second of a mono ramp, played as a stream sound (it fits the stream's first
// fill, so no refill is needed while the test pulls).
class StreamMusicControls : public MusicTest {
protected:
    void SetUp() override
    {
        MusicTest::SetUp();
        // 22050 samples (kRate / 2); the step of 53 wraps at 30000, so the values stay within
        // -15000..14999 and neighbours differ.
        for (int i = 0; i < kRate / 2; ++i) ramp.push_back(int16_t(i * 53 % 30000 - 15000));
        const std::string path = folder.file("piece.wav");
        WriteWholeFile(path, WavImage(1, kRate, ramp));
        ASSERT_EQ(PlayBackgroundMusic(path.c_str(), kPlayBackground), 0);
    }

    std::vector<int16_t> Pull(int frames)
    {
        std::vector<int16_t> out(size_t(frames) * 2);
        PlatformMixerPull(out.data(), frames);
        return out;
    }

    std::vector<int16_t> ramp;
};

TEST_F(StreamMusicControls, PauseIsSilenceAndResumeGoesOnWithTheSameSamples)
{
    // 4410 frames are 100 ms at 44100 Hz, the position checked after the pause.
    std::vector<int16_t> heard = Pull(4410);
    ASSERT_EQ(PauseBackgroundMusic(), 0);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    // 2000 paused frames are 4000 zero samples, and they do not move the position.
    EXPECT_EQ(Pull(2000), std::vector<int16_t>(4000, 0));
    EXPECT_EQ(GetBackgroundMusicPosition(), 100);
    EXPECT_EQ(PauseBackgroundMusic(), -1);
    EXPECT_STREQ(GetLastErrorText(), "PauseBackgroundMusic: the background music is paused already");
    ASSERT_EQ(ResumeBackgroundMusic(), 0);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 1);
    // The frames left: 22050 - 4410 = 17640, so together with the first pull the whole ramp is
    // heard once, none lost or repeated around the pause.
    const std::vector<int16_t> rest = Pull(kRate / 2 - 4410);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_EQ(heard, Stereo(ramp));
}

TEST_F(StreamMusicControls, VolumeMultipliesWithThePlayersMusicVolume)
{
    ASSERT_EQ(SetBackgroundMusicVolume(128), 0);
    EXPECT_EQ(GetBackgroundMusicVolume(), 128);
    ASSERT_EQ(SetMusicVolume(50), 0);
    const std::vector<int16_t> out = Pull(1000);
    // Put back straight after the pull, so later tests hear the player's music volume at 100.
    ASSERT_EQ(SetMusicVolume(100), 0);
    // 128 takes 11.97 dB (gain 16519/65536), 50% a quarter: 4130/65536 in all.
    for (size_t i = 0; i < 1000; ++i) EXPECT_NEAR(out[2 * i], ramp[i] * 4130.0 / 65536, 1) << i;
    EXPECT_EQ(SetBackgroundMusicVolume(256), -1);
    EXPECT_STREQ(GetLastErrorText(), "SetBackgroundMusicVolume: volume 256 out of range 0..255");
}

TEST_F(StreamMusicControls, PositionInMilliseconds)
{
    Pull(4410);
    EXPECT_EQ(GetBackgroundMusicPosition(), 100);
    // 300 ms is frame 300 * 44100 / 1000 = 13230, where the next pull must begin.
    ASSERT_EQ(SetBackgroundMusicPosition(300), 0);
    EXPECT_EQ(GetBackgroundMusicPosition(), 300);
    const std::vector<int16_t> out = Pull(100);
    EXPECT_EQ(out, Stereo({ramp.begin() + 13230, ramp.begin() + 13330}));
    // 500 ms would be frame 22050, one past the last frame of the half-second piece, so the range
    // stops at 499.
    EXPECT_EQ(SetBackgroundMusicPosition(600), -1);
    EXPECT_STREQ(GetLastErrorText(), "SetBackgroundMusicPosition: 600 ms out of range 0..499 ms");
}

TEST_F(MusicControls, MidiPositionPauseAndResume)
{
    if (SoundFontPath().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    ASSERT_EQ(PlayBackgroundMusic(Write("tune.mid", TwoSecondTuneWithARest()).c_str(), kPlayBackground), 0);
    // 160 blocks of 441 frames are 1.6 s; at 480 ticks a quarter and 120 beats a minute a tick is
    // 1/960 s, so the second note runs from tick 1440 (1.5 s) to 2.0 s.
    Render(160); // into the second note
    EXPECT_EQ(GetBackgroundMusicPosition(), 1600);
    ASSERT_EQ(PauseBackgroundMusic(), 0);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    const std::vector<int16_t> paused = Render(50);
    // Every paused sample must be exactly zero, not merely within kSilence.
    EXPECT_EQ(std::count(paused.begin(), paused.end(), 0), long(paused.size()));
    EXPECT_EQ(GetBackgroundMusicPosition(), 1600);
    ASSERT_EQ(ResumeBackgroundMusic(), 0);
    const std::vector<int16_t> resumed = Render(10);
    EXPECT_EQ(FirstSoundingFrame(resumed), 0) << "the held note sounds on at once";
    // The 10 blocks after resuming add 100 ms to the 1600 held through the pause.
    EXPECT_EQ(GetBackgroundMusicPosition(), 1700);
}

TEST_F(MusicControls, MidiSeekCutsHeldNotesAndPlaysOnFromThere)
{
    if (SoundFontPath().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    ASSERT_EQ(PlayBackgroundMusic(Write("tune.mid", TwoSecondTuneWithARest()).c_str(), kPlayBackground), 0);
    EXPECT_GE(FirstSoundingFrame(Render(10)), 0);
    // 1000 ms lies in the rest, between the end of the first note at 0.25 s and the second note at
    // 1.5 s.
    ASSERT_EQ(SetBackgroundMusicPosition(1000), 0);
    EXPECT_EQ(GetBackgroundMusicPosition(), 1000);
    const std::vector<int16_t> after = Render(100);
    // The first note was cut: what the reverberation leaves of it fades within 0.45 s,
    // and the second note starts half a second on, where the piece has it.
    const long skipped = kRate * 45 / 100;
    const std::vector<int16_t> later(after.begin() + 2 * skipped, after.end());
    const long second = FirstSoundingFrame(later) + skipped;
    // The second note is due 0.5 s after the seek, frame 22050, and may come one block late. If
    // nothing sounds, FirstSoundingFrame gives -1, second becomes 19844 and this check fails.
    EXPECT_GE(second, kRate / 2);
    EXPECT_LE(second, kRate / 2 + kBlock);
    // Unlike the stream piece, the MIDI piece's range runs to its full length, 2000 ms.
    EXPECT_EQ(SetBackgroundMusicPosition(2001), -1);
    EXPECT_STREQ(GetLastErrorText(), "SetBackgroundMusicPosition: 2001 ms out of range 0..2000 ms");
}

TEST_F(MusicControls, MidiVolumeMultipliesWithThePlayersMusicVolume)
{
    if (SoundFontPath().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    const std::string tune = GameTune("Trial.mid");
    ASSERT_EQ(PlayBackgroundMusic(tune.c_str(), kPlayLoop), 0);
    const double full = Rms(Render(100));
    struct Case {
        int volume;
        int musicVolume;
        double share; // of the full level
    };
    // 0.2521 is 16519/65536, the gain of volume 128; a music volume of 50 multiplies that by a
    // quarter, giving 0.0630. Each ratio may miss by 5% of itself.
    for (const Case& c : {Case{128, 100, 0.2521}, Case{128, 50, 0.0630}}) {
        // Starting the piece again puts its own volume back to 255, so each case begins from the
        // same level.
        ASSERT_EQ(PlayBackgroundMusic(tune.c_str(), kPlayLoop), 0);
        EXPECT_EQ(GetBackgroundMusicVolume(), 255) << "every piece starts at 255";
        ASSERT_EQ(SetBackgroundMusicVolume(c.volume), 0);
        ASSERT_EQ(SetMusicVolume(c.musicVolume), 0);
        EXPECT_NEAR(Rms(Render(100)) / full, c.share, c.share * 0.05) << c.volume << " " << c.musicVolume;
    }
    ASSERT_EQ(SetMusicVolume(100), 0);
}

TEST_F(MusicControls, AnUnreadableSoundFontFallsBackToTheSystemsAndSaysSo)
{
    if (MidiSoundFontPath() != kSystemSoundFont) GTEST_SKIP() << "no system General MIDI SoundFont installed";
    // Two bytes of text under a .sf2 name: a file that can be read but is not a SoundFont.
    const std::string notSoundFont = Write("text.sf2", MidiBytes{'h', 'i'});
    struct Case {
        std::string named;
        std::string line;
    };
    for (const Case& c : {Case{folder.file("missing.sf2"), "cannot be read (No such file or directory)"},
                          Case{notSoundFont, "is not a SoundFont"}}) {
        setenv("KORVEX_SOUNDFONT", c.named.c_str(), 1);
        EXPECT_EQ(SoundFontPath(), kSystemSoundFont);
        ASSERT_EQ(PlayBackgroundMusic(GameTune("Trial.mid").c_str(), kPlayLoop), 0);
        const std::string text = "KORVEX_SOUNDFONT names " + c.named + ", which " + c.line + "; using " + kSystemSoundFont;
        EXPECT_STREQ(GetLastErrorText(), text.c_str());
        ASSERT_EQ(PlayBackgroundMusic(GameTune("Trial.mid").c_str(), kPlayLoop), 0);
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), text), 1) << "said once per synthesiser";
        EXPECT_GE(FirstSoundingFrame(Render(10)), 0);
        // A fresh start makes the next case's KORVEX_SOUNDFONT be read by a new synthesiser; the
        // fixture's TearDown then shuts down this restarted engine.
        EngineShutdown();
        ASSERT_EQ(EngineStartup(), 0);
    }
    // Cleared so later tests look up their SoundFont without the override.
    unsetenv("KORVEX_SOUNDFONT");
}

} // namespace
} // namespace musictest
