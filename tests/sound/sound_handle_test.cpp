// Sound handles on the mixer: rotation through the buffers, looping and stopping,
// continuing with fromTop 0, the limits on buffer counts, deleted handles, the game's
// own sounds, the 180-second rule, and a machine without an audio device.
#include "sound_fixture.h"

#include "sound/sound_state.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using SoundHandleTest = SoundTest;

// Each sample holds its own one-based position, so a pulled value names the frame a buffer has
// reached, and silence (0) never looks like sound data.
std::vector<int16_t> Ramp(int count)
{
    std::vector<int16_t> samples;
    for (int i = 1; i <= count; ++i) samples.push_back(int16_t(i));
    return samples;
}

// Returns the left sample of the last pulled frame, where a mono sound also appears; frames must
// be at least 1 or the index falls below the start.
int16_t LeftAfter(int frames)
{
    const std::vector<int16_t> out = PullMix(frames);
    return out[out.size() - 2];
}

TEST_F(SoundHandleTest, ThreeStartsOverlapAndAFourthCutsTheOldest)
{
    // The default three buffers let up to three starts of one handle play at once, and the mixer
    // adds them unscaled.
    const int handle = LoadImage(WavImage(1, 44100, Ramp(1000)));
    ASSERT_NE(handle, -1);
    EXPECT_EQ(StartSound(handle, kPlayBackground, 1), 0);
    EXPECT_EQ(LeftAfter(10), 10);
    StartSound(handle, kPlayBackground, 1);
    // The second start takes a fresh buffer from its beginning while the first runs on: ten more
    // frames put the first at 20 and the second at 10, so the sum is 30.
    EXPECT_EQ(LeftAfter(10), 20 + 10);
    StartSound(handle, kPlayBackground, 1);
    EXPECT_EQ(LeftAfter(10), 30 + 20 + 10);
    StartSound(handle, kPlayBackground, 1); // the first start's buffer begins again
    // The restarted buffer is at frame 1, while the other two have moved one frame on from 20 and
    // 10.
    EXPECT_EQ(LeftAfter(1), 1 + 21 + 11);
}

TEST_F(SoundHandleTest, LoopRepeatsUntilStopped)
{
    const int handle = LoadImage(WavImage(1, 44100, Ramp(3)), 1);
    ASSERT_EQ(StartSound(handle, kPlayLoop, 1), 0);
    // With one buffer and three samples, the fourth frame wraps back to sample 1; each mono sample
    // fills both sides of its frame.
    EXPECT_EQ(Pull(4), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1}));
    EXPECT_EQ(IsSoundPlaying(handle), 1);
    EXPECT_EQ(StopSound(handle), 0);
    EXPECT_EQ(IsSoundPlaying(handle), 0);
    EXPECT_EQ(Pull(1), (std::vector<int16_t>{0, 0}));
}

TEST_F(SoundHandleTest, FromTopZeroLeavesAPlayingSoundAndContinuesAStoppedOne)
{
    const int handle = LoadImage(WavImage(1, 44100, Ramp(100)), 1);
    StartSound(handle, kPlayBackground, 1);
    EXPECT_EQ(LeftAfter(5), 5);
    // On a sound that is already playing, fromTop 0 succeeds without moving it, so the next frame
    // is simply 6.
    EXPECT_EQ(StartSound(handle, kPlayBackground, 0), 0);
    EXPECT_EQ(LeftAfter(1), 6);
    StopSound(handle);
    // After a stop, fromTop 0 resumes where the stop left off (frame 7), while fromTop 1 below
    // goes back to frame 1.
    EXPECT_EQ(StartSound(handle, kPlayBackground, 0), 0);
    EXPECT_EQ(LeftAfter(1), 7);
    EXPECT_EQ(StartSound(handle, kPlayBackground, 1), 0);
    EXPECT_EQ(LeftAfter(1), 1);
}

TEST_F(SoundHandleTest, AOneShotEndsByItselfAndStartsAgainFromItsBeginning)
{
    const int handle = LoadImage(WavImage(1, 44100, Ramp(4)), 1);
    StartSound(handle, kPlayBackground, 1);
    EXPECT_EQ(Pull(5), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 4, 4, 0, 0}));
    EXPECT_EQ(IsSoundPlaying(handle), 0);
    // A sound that ended by itself is back at its start, so even fromTop 0 plays sample 1.
    StartSound(handle, kPlayBackground, 0);
    EXPECT_EQ(LeftAfter(1), 1);
}

TEST_F(SoundHandleTest, PlayAndWaitReturnsAfterTheEnd)
{
    const int handle = LoadImage(WavImage(1, 44100, Ramp(4)), 1);
    // No device plays the offline mixer: another thread advances it while the start waits.
    std::atomic<bool> returned{false};
    std::thread puller([&returned] {
        // Pulls one frame per millisecond, so the four frames end a few milliseconds into the
        // wait.
        while (!returned) {
            PullMix(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(StartSound(handle, kPlayAndWait, 1), 0);
    // This is set only once the waiting start has returned, and the thread is joined before the
    // check so no pull runs alongside it.
    returned = true;
    puller.join();
    EXPECT_EQ(IsSoundPlaying(handle), 0);
}

TEST_F(SoundHandleTest, BufferCountLimits)
{
    const std::string image = WavImage(1, 44100, Ramp(10));
    // Eleven buffers are refused, and the failed load keeps no table entry.
    EXPECT_EQ(LoadImage(image, 11), -1);
    EXPECT_EQ(Sound().table.usedCount(), 0);
    const int none = LoadImage(image, 0);
    ASSERT_NE(none, -1);
    // Zero buffers load but leave nothing to start.
    EXPECT_EQ(StartSound(none, kPlayBackground, 1), -1);
    const std::string path = folder_.file("ten.wav");
    WriteWholeFile(path, image);
    // From a file, 15 buffers are cut to 10 rather than refused, unlike 11 from an image.
    const int many = LoadSoundFile(path.c_str(), 15, -1);
    ASSERT_NE(many, -1);
    EXPECT_EQ(Sound().table.Lookup(many)->bufferCount, 10);
}

TEST_F(SoundHandleTest, ADeletedHandleIsRefusedEverywhere)
{
    const int handle = LoadImage(WavImage(1, 44100, Ramp(10)));
    // Once the handle is deleted, every call on it returns -1, including a second delete, as does
    // a handle that no load returned.
    EXPECT_EQ(DeleteSound(handle), 0);
    EXPECT_EQ(StartSound(handle, kPlayBackground, 1), -1);
    EXPECT_EQ(StopSound(handle), -1);
    EXPECT_EQ(IsSoundPlaying(handle), -1);
    EXPECT_EQ(DeleteSound(handle), -1);
    EXPECT_EQ(StartSound(0x7FFFFFFF, kPlayBackground, 1), -1);
}

TEST_F(SoundHandleTest, TheGamesNineSoundsLoadAsStaticSounds)
{
    // The game's names are relative to the source tree.
    WorkingDirectory inRepository(KORVEX_SOURCE_DIR);
    for (const char* name : {"Data\\tm2r_crash28r.wav", "Data\\tm2r_bom34.wav", "Data\\CarStopB@11.wav",
                             "Data\\tm2_gun000.wav", "Data\\015_bio-sunshine.MP3", "Data\\power26.wav",
                             "Data\\tm2r_bom31_b.wav", "Data\\bom16.wav", "Data\\mecha00.wav"}) {
        const int handle = LoadSoundFile(name, 3, -1);
        ASSERT_NE(handle, -1) << name;
        EXPECT_EQ(Sound().table.Lookup(handle)->streamFlag, 0) << name;
        EXPECT_EQ(Sound().table.Lookup(handle)->bufferCount, 3) << name;
    }
}

TEST_F(SoundHandleTest, ASoundOver180SecondsStreams)
{
    const std::string path = folder_.file("long.wav");
    // At 100 samples per second the file stays small: 181 seconds of mono is 18100 samples.
    std::string image = WavImage(1, 100, std::vector<int16_t>(100 * 181, 5));
    WriteWholeFile(path, image);
    const int handle = LoadSoundFile(path.c_str(), 3, -1);
    ASSERT_NE(handle, -1);
    EXPECT_EQ(Sound().table.Lookup(handle)->streamFlag, 1);
    // A streamed sound gets one buffer whatever count was asked for.
    EXPECT_EQ(Sound().table.Lookup(handle)->bufferCount, 1);
    image = WavImage(1, 100, std::vector<int16_t>(100 * 180, 5));
    WriteWholeFile(path, image);
    // Exactly 180 seconds still loads static; only a longer sound streams.
    EXPECT_EQ(Sound().table.Lookup(LoadSoundFile(path.c_str(), 3, -1))->streamFlag, 0);
}

TEST_F(SoundHandleTest, AMissingFileIsLogged)
{
    EXPECT_EQ(LoadSoundFile("Data\\none.wav", 3, -1), -1);
    EXPECT_THAT(log_.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                  "右記のファイルのオープンに失敗しました：Data\\none.wav",
                                  "右記の音声ファイルのロードに失敗しました_1：Data\\none.wav"}));
}

TEST(SoundWithoutDevice, EveryOperationFailsAndNothingBreaks)
{
    TemporaryFolder folder;
    LogCapture log;
    SetLogFolder(folder.path().string());
    SetLogFileEnabled(1);
    LogOpen();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    // A driver that does not exist makes startup fail; the variable is set back right after, so
    // only this startup sees it.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SoundStartup(), -1);
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    const std::string image = WavImage(1, 44100, {1, 2, 3});
    EXPECT_EQ(LoadSoundFromImage(image.data(), int(image.size()), 3, -1), -1);
    EXPECT_EQ(LoadSoundFile("anything.wav", 3, -1), -1);
    // With startup failed, every call returns -1; 0x10000000 is just some handle value.
    EXPECT_EQ(StartSound(0x10000000, kPlayBackground, 1), -1);
    EXPECT_EQ(DeleteAllSounds(), -1);
    EXPECT_EQ(SoundShutdown(), -1);
    EXPECT_THAT(log.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                 "DirectSound の初期化を行います",
                                 "DirectSound インターフェースの取得を行います....  DirectSoundインターフェースの作成に失敗しました"}));
}

} // namespace
