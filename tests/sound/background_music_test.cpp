// Background music through the MIDI sequencer, rendered offline through the mixer:
// the game's tunes sound at once, a piece played once ends where its file says, a loop
// restarts without a gap, stopping silences at once, a new piece replaces the old one,
// and damaged files never take the game down.
#include "platform/midi/midi_synth.h"
#include "sound/music.h"
#include "sound/music_test_support.h"
#include "sound/sound_fixture.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

namespace musictest {
namespace {

// One second at 120 beats a minute, then half a second at 240.
MidiBytes OneAndAHalfSecondTune()
{
    // 480 ticks a beat at 500000 µs a beat make the first 960 ticks one second; from tick 960 the
    // beat is 250000 µs, so the last 960 ticks take half a second. The note holds all 1920 ticks,
    // 1.5 s in all.
    return Concat({Header(1, 2, 480), Chunk("MTrk", Concat({Tempo(0, 500000), Tempo(960, 250000), EndOfTrack(960)})),
                   Chunk("MTrk", Concat({Note(60, 1920), EndOfTrack(0)}))});
}

using Music = MusicTest;

TEST_F(Music, EveryGameTuneSoundsWithinATenthOfASecond)
{
    for (const char* name : {"bio-sunshine.mid", "Trial.mid", "diver.mid", "Mad_Broker.mid", "Sunset_Sunflower.mid",
                              "otokonoryugi.mid"}) {
        // Play type 3 loops, as the loop test below shows; a failure names the tune.
        ASSERT_EQ(PlayBackgroundMusic(GameTune(name).c_str(), 3), 0) << name;
        // A block is 10 ms (block 150 is 1.5 s), so ten blocks cover a tenth of a second.
        const std::vector<int16_t> frames = Render(10);
        const long first = FirstSoundingFrame(frames);
        EXPECT_GE(first, 0) << name;
        EXPECT_LT(first, kRate / 10) << name;
    }
}

TEST_F(Music, PlayedOnceEndsAtTheLengthOfItsFile)
{
    ASSERT_EQ(PlayBackgroundMusic(Write("tune.mid", OneAndAHalfSecondTune()).c_str(), 1), 0);
    std::vector<int> playing;
    // 200 blocks are two seconds; `playing` gets the music's playing flag once per block.
    Render(200, &playing);
    // endBlock is the first block that reports the music stopped.
    const long endBlock = std::find(playing.begin(), playing.end(), 0) - playing.begin();
    // 1.5 s is block 150; the end counts once a pump has handed it over.
    EXPECT_GE(endBlock, 145);
    EXPECT_LE(endBlock, 155);
    // Once stopped, the music does not report playing again.
    EXPECT_TRUE(std::all_of(playing.begin() + endBlock, playing.end(), [](int p) { return p == 0; }));
}

TEST_F(Music, LoopRestartsWithoutAGapAndKeepsPlaying)
{
    ASSERT_EQ(PlayBackgroundMusic(Write("tune.mid", TwoSecondTuneWithARest()).c_str(), 3), 0);
    std::vector<int> playing;
    // 500 blocks are five seconds, spanning two seams of the two-second tune.
    const std::vector<int16_t> frames = Render(500, &playing);
    EXPECT_TRUE(std::all_of(playing.begin(), playing.end(), [](int p) { return p == 1; }));
    // The rest, less the first note's release, is the tune's longest silence; at each
    // seam the last note ends as the first begins again.
    const long rest = LongestSilence(frames, 0, 2 * kRate);
    EXPECT_GT(rest, kRate / 2);
    EXPECT_LT(rest, kRate * 5 / 4);
    for (size_t seam : {size_t(2 * kRate), size_t(4 * kRate)}) {
        // Within a quarter second either side of a seam there is no silence longer than a
        // millisecond.
        EXPECT_LT(LongestSilence(frames, seam - kRate / 4, seam + kRate / 4), kRate / 1000) << seam;
        // Within a second either side, no silence exceeds the rest by more than 10 ms, so the
        // restart adds no gap of its own.
        EXPECT_LE(LongestSilence(frames, seam - kRate, seam + kRate), rest + kRate / 100) << seam;
    }
}

TEST_F(Music, StopSilencesTheNextBlock)
{
    ASSERT_EQ(PlayBackgroundMusic(GameTune("Trial.mid").c_str(), 3), 0);
    const std::vector<int16_t> before = Render(30);
    EXPECT_GE(FirstSoundingFrame(before), 0);
    EXPECT_EQ(StopBackgroundMusic(), 0);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    // The buffer is filled with ones, so the zeros after the pull show the mixer wrote silence; it
    // holds two samples per frame.
    std::vector<int16_t> after(kBlock * 2, 1);
    // The pull comes straight after the stop, with no pump between.
    PlatformMixerPull(after.data(), kBlock);
    EXPECT_EQ(std::count(after.begin(), after.end(), 0), kBlock * 2);
}

TEST_F(Music, SecondPieceReplacesTheFirstAndIgnoresItsEnd)
{
    ASSERT_EQ(PlayBackgroundMusic(Write("short.mid", TwoSecondTuneWithARest()).c_str(), 1), 0);
    // This is the sequencer's temporary copy of the first piece, which must go away when the
    // second starts.
    const std::string firstFile = MusicTemporaryFilePath();
    EXPECT_TRUE(std::filesystem::exists(firstFile));
    // The first piece ends, but its end is not pumped before the second starts.
    std::vector<int16_t> frames(size_t(kRate) * 3 * 2);
    // Three seconds are pulled straight from the mixer, past the two-second piece's end, without
    // PumpMessages handing that end over.
    PlatformMixerPull(frames.data(), 3 * kRate);
    ASSERT_EQ(PlayBackgroundMusic(GameTune("diver.mid").c_str(), 1), 0);
    EXPECT_FALSE(std::filesystem::exists(firstFile));
    EXPECT_TRUE(std::filesystem::exists(MusicTemporaryFilePath()));
    std::vector<int> playing;
    EXPECT_GE(FirstSoundingFrame(Render(20, &playing)), 0);
    // The first piece's end, still waiting, must not stop the second piece.
    EXPECT_TRUE(std::all_of(playing.begin(), playing.end(), [](int p) { return p == 1; }));
    // Only the second piece holds a handle.
    EXPECT_EQ(MusicHandleCount(), 1);
}

TEST_F(Music, TemporaryFileLivesWhilePlayingInTheTemporaryFolder)
{
    ASSERT_EQ(PlayBackgroundMusic(GameTune("Trial.mid").c_str(), 3), 0);
    const std::filesystem::path file = MusicTemporaryFilePath();
    // The copy lies in the fixture's temporary folder and holds the tune's bytes unchanged.
    EXPECT_EQ(file.parent_path(), folder.path());
    EXPECT_EQ(ReadWholeFile(file.string()), ReadWholeFile(GameTune("Trial.mid")));
    StopBackgroundMusic();
    // Stopping removes the copy and frees its handle.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(MusicHandleCount(), 0);
}

TEST_F(Music, MissingFileFailsAndLeavesNoMusic)
{
    EXPECT_EQ(PlayBackgroundMusic("Data\\none.mid", 3), -1);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    EXPECT_THAT(log.lines(), testing::Contains("ミュージックファイル Data\\none.mid の読み込みに失敗しました in LoadMusicMem"));
}

TEST_F(Music, ANamedTuneIsReadAheadAndKeptForEveryLaterPlay)
{
    const std::string path = Write("tune.mid", OneAndAHalfSecondTune());
    ASSERT_EQ(PrepareMusicFile(path.c_str()), 0);
    // Preparing a file that cannot be read still returns 0; the failure waits for the play.
    ASSERT_EQ(PrepareMusicFile("Data\\none.mid"), 0);
    ASSERT_EQ(PlayBackgroundMusic(path.c_str(), 3), 0);
    const std::string first = ReadWholeFile(MusicTemporaryFilePath());
    EXPECT_EQ(first, AsString(OneAndAHalfSecondTune()));
    EXPECT_GE(FirstSoundingFrame(Render(10)), 0);

    // The file on disk changes after it was prepared.
    Write("tune.mid", TwoSecondTuneWithARest());
    ASSERT_EQ(PlayBackgroundMusic(path.c_str(), 3), 0);
    EXPECT_EQ(ReadWholeFile(MusicTemporaryFilePath()), first) << "kept as it was read";
    // "/./" names the same file by another string; the prepared copy is matched by that string, so
    // this play reads the file anew.
    const std::string otherSpelling = folder.path().string() + "/./tune.mid";
    ASSERT_EQ(PlayBackgroundMusic(otherSpelling.c_str(), 3), 0);
    EXPECT_EQ(ReadWholeFile(MusicTemporaryFilePath()), AsString(TwoSecondTuneWithARest())) << "another path string reads the file";

    EXPECT_EQ(PlayBackgroundMusic("Data\\none.mid", 3), -1) << "a file that could not be read fails as always";
    EXPECT_THAT(log.lines(), testing::Contains("ミュージックファイル Data\\none.mid の読み込みに失敗しました in LoadMusicMem"));
}

// KORVEX_SOUNDFONT names a missing file and the system has none: the piece fails with
// the log line and an error text naming what was looked for.
TEST_F(Music, WithoutASoundFontMusicFailsWithALogLine)
{
    // The system SoundFont list is saved, swapped for one path that does not exist, and put back
    // after the play.
    const std::vector<std::string> system = MidiSystemSoundFonts();
    SetMidiSystemSoundFonts({folder.file("none.sf2")});
    const std::string missing = folder.file("missing.sf2");
    setenv("KORVEX_SOUNDFONT", missing.c_str(), 1);
    const std::string tune = GameTune("Trial.mid");
    EXPECT_EQ(PlayBackgroundMusic(tune.c_str(), 3), -1);
    // The variable and the list are restored before the checks, so a failing check cannot leave
    // them changed.
    unsetenv("KORVEX_SOUNDFONT");
    SetMidiSystemSoundFonts(system);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    EXPECT_THAT(log.lines(), testing::Contains("ＭＩＤＩ演奏に使うサウンドフォントがありません"));
    EXPECT_EQ(GetLastErrorText(), "PlayBackgroundMusic: no General MIDI SoundFont to play " + tune +
                                      ": KORVEX_SOUNDFONT names " + missing +
                                      ", which cannot be read (No such file or directory), and none of " +
                                      folder.file("none.sf2") + " is a SoundFont");
    // PumpMessages still returns 0: the failure does not close the game.
    EXPECT_EQ(PumpMessages(), 0);
}

// Play type 0 on the audio device (the dummy driver plays in real time).
class MusicOnDevice : public MusicTest {
protected:
    // With offline_ false the music goes to the audio device instead of being rendered by the
    // test.
    MusicOnDevice() { offline_ = false; }
};

// Play type 0 blocks until the piece ends, so the seconds spent in the call measure the playing.
double SecondsToPlay(const char* path, int playType)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PlayBackgroundMusic(path, playType), 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(MusicOnDevice, PlayAndWaitReturnsWhenThePieceEnds)
{
    const double seconds = SecondsToPlay(Write("tune.mid", OneAndAHalfSecondTune()).c_str(), 0);
    // 1.4 s leaves a tenth of a second of slack on the 1.5 s tune.
    EXPECT_GE(seconds, 1.4);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    // Once the piece has ended, its temporary copy is gone.
    EXPECT_TRUE(MusicTemporaryFilePath().empty());
}

TEST_F(MusicOnDevice, PlayAndWaitReturnsWhenTheWindowCloses)
{
    SDL_Event quit{};
    // The quit is queued before the play, so the waiting play finds it while the tune goes on.
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The tune lasts 71 seconds.
    EXPECT_LT(SecondsToPlay(GameTune("Trial.mid").c_str(), 0), 30.0);
    // The closed window is still reported after the play has returned.
    EXPECT_EQ(PumpMessages(), -1);
}

TEST_F(Music, FileTheSequencerRefusesPlaysAsAStreamSound)
{
    std::vector<int16_t> samples(kRate, 8000);
    const std::string path = folder.file("tone.wav");
    // A WAV is something the sequencer does not take, so the music plays it as a stream sound.
    WriteWholeFile(path, WavImage(1, kRate, samples));
    ASSERT_EQ(PlayBackgroundMusic(path.c_str(), 3), 0);
    // A stream sound makes no temporary copy and holds no sequencer handle.
    EXPECT_TRUE(MusicTemporaryFilePath().empty());
    EXPECT_EQ(MusicHandleCount(), 0);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 1);
    EXPECT_GE(FirstSoundingFrame(Render(10)), 0);
    EXPECT_EQ(StopBackgroundMusic(), 0);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    EXPECT_EQ(FirstSoundingFrame(Render(2)), -1);
}

// No audio device: the sound system does not start and the game runs on in silence.
class MusicWithoutDevice : public MusicTest {
protected:
    void SetUp() override
    {
        // The driver is set before the base SetUp, so startup finds no audio system; offline_
        // false uses the device path.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        offline_ = false;
        MusicTest::SetUp();
    }
    void TearDown() override
    {
        MusicTest::TearDown();
        // After the base teardown, the driver is set back to "dummy", the real-time driver the
        // other tests use.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(MusicWithoutDevice, MusicFailsWithALogLine)
{
    EXPECT_EQ(PlayBackgroundMusic(GameTune("Trial.mid").c_str(), 3), -1);
    EXPECT_EQ(IsBackgroundMusicPlaying(), 0);
    EXPECT_THAT(log.lines(), testing::Contains("サウンドシステムが動いていないため音楽を再生できません"));
    EXPECT_EQ(PumpMessages(), 0);
}

struct DamagedCase {
    const char* name;
    MidiBytes file;
    // The return PlayBackgroundMusic should give: 0 when it plays, -1 when it fails.
    int result;
};

class DamagedMusic : public MusicTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedMusic, FailsOrPlaysTheReadablePart)
{
    const std::string path = Write("damaged.mid", GetParam().file);
    EXPECT_EQ(PlayBackgroundMusic(path.c_str(), 3), GetParam().result);
    // The music is playing only when the load succeeded.
    EXPECT_EQ(IsBackgroundMusicPlaying(), GetParam().result == 0 ? 1 : 0);
    const long first = FirstSoundingFrame(Render(20));
    if (GetParam().result == 0) EXPECT_GE(first, 0);
    else EXPECT_EQ(first, -1);
}

// A wrong chunk id fails. A track length past the end still plays the note that is there. An event
// with no status byte before it fails. Delta bytes of 0xFF, whose high bit never clears, fail
// without looping. An empty file fails.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedMusic,
    testing::Values(
        DamagedCase{"BadHeader", Concat({Chunk("MThx", {0, 0, 0, 1, 1, 0xE0}), Chunk("MTrk", Note(60, 480))}), -1},
        DamagedCase{"TrackLengthPastEnd", Concat({Header(0, 1, 480), Chunk("MTrk", Note(60, 480), 100000)}), 0},
        DamagedCase{"RunningStatusAtStart",
                    Concat({Header(0, 1, 480), Chunk("MTrk", Concat({Event(0, {60, 100}), Event(480, {60, 0})}))}), -1},
        DamagedCase{"EndlessDelta", Concat({Header(0, 1, 480), Chunk("MTrk", MidiBytes(100000, 0xFF))}), -1},
        DamagedCase{"Empty", {}, -1}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

} // namespace
} // namespace musictest
