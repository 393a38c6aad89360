// Files prepared ahead of their load (PreparePictureFile, PrepareSoundFile) load to the
// same handles, pixels, sounds and log lines as files loaded without, whether they were
// named before start-up or after it, good, broken or missing; and the MIDI synthesiser
// made ahead still reports a SoundFont that went missing before the first piece.
#include "core/prepared_files.h"
#include "platform/midi/midi_synth.h"
#include "graphics_test_support.h"
#include <korvex/sound.h>
#include "sound/sound_state.h"
#include "sound/wav_image.h"

namespace {

using namespace gfxtest;

enum class Preparing { Not, BeforeStartup, AfterStartup };

constexpr const char* kPictures[] = {"sprite.bmp", "plain.bmp", "broken.png", "missing.png", "Sprite.BMP"};
constexpr const char* kSounds[] = {"tone.wav", "broken.wav", "missing.wav", "tone.wav"};

struct Outcome {
    std::vector<int> handles;
    std::vector<std::string> log; // from the first load on
    std::vector<uint32_t> pixels;
    std::vector<int> pcmSizes;
};

class PreparedFilesTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        auto colour = [](int x, int y) { return (x + y) % 3 ? 0xFF4080C0u + uint32_t(x * 7 + y) : 0xFF000000u; };
        WriteBmp24(folder.file("sprite.bmp"), 20, 12, colour);
        WriteBmp24(folder.file("sprite_a.bmp"), 20, 12, [](int x, int) { return 0xFF000000u | uint32_t(x * 12) * 0x010101u; });
        WriteBmp24(folder.file("plain.bmp"), 7, 5, colour);
        WriteWholeFile(folder.file("broken.png"), "\x89PNG\r\n\x1a\n not really");
        std::vector<int16_t> samples;
        for (int i = 0; i < 4000; ++i) samples.push_back(int16_t((i * 37) % 2000 - 1000));
        WriteWholeFile(folder.file("tone.wav"), WavImage(2, 22050, samples));
        WriteWholeFile(folder.file("broken.wav"), "RIFF????WAVEfmt nothing more");
    }

    Outcome LoadEverything(Preparing preparing)
    {
        auto prepare = [] {
            for (const char* path : kPictures) PreparePictureFile(path);
            for (const char* path : kSounds) PrepareSoundFile(path);
        };
        if (preparing == Preparing::BeforeStartup) prepare();
        Start(32);
        if (preparing == Preparing::AfterStartup) prepare();
        const size_t startupLines = log.lines().size();
        Outcome outcome;
        // Each start-up moves the handles' check codes on; the rest of a handle must match.
        auto kindAndSlot = [](int handle) { return handle == -1 ? -1 : handle & ~(0x7FF << 16); };
        SetTransparentColor(0, 0, 0);
        std::vector<int> pictures;
        for (const char* path : kPictures) pictures.push_back(LoadPictureFile(path, 0));
        for (int handle : pictures) outcome.handles.push_back(kindAndSlot(handle));
        for (const char* path : kSounds) {
            const int handle = LoadSoundFile(path, 3, -1);
            outcome.handles.push_back(kindAndSlot(handle));
            const SoundData* sound = FindSound(handle);
            outcome.pcmSizes.push_back(sound != nullptr ? sound->pcmSize : -1);
        }
        int x = 0;
        for (int handle : pictures) DrawPicture(x += 30, 40, handle, 1);
        outcome.pixels = ReadBack();
        outcome.log.assign(log.lines().begin() + std::ptrdiff_t(startupLines), log.lines().end());
        EngineShutdown();
        return outcome;
    }
};

TEST_F(PreparedFilesTest, LoadsAsWithoutPreparing)
{
    // The first start-up of a process draws a picture with an "_a" companion otherwise
    // than every later one does (a fault of its own); each run here is a later one.
    LoadEverything(Preparing::Not);
    const Outcome plain = LoadEverything(Preparing::Not);
    ASSERT_NE(plain.handles[0], -1);
    ASSERT_NE(plain.handles[5], -1);
    EXPECT_EQ(plain.handles[2], -1);
    EXPECT_EQ(plain.handles[3], -1);
    EXPECT_THAT(plain.log, testing::Contains("load failed: missing.wav: no such file"));
    for (Preparing preparing : {Preparing::BeforeStartup, Preparing::AfterStartup}) {
        const Outcome prepared = LoadEverything(preparing);
        EXPECT_EQ(prepared.handles, plain.handles) << int(preparing);
        EXPECT_EQ(prepared.log, plain.log) << int(preparing);
        EXPECT_EQ(prepared.pcmSizes, plain.pcmSizes) << int(preparing);
        EXPECT_TRUE(prepared.pixels == plain.pixels) << int(preparing);
    }
}

TEST_F(PreparedFilesTest, AFileChangedBeforeStartupIsLoadedAsItIsThen)
{
    PreparePictureFile("plain.bmp");
    WriteBmp24(folder.file("plain.bmp"), 9, 3, [](int, int) { return 0xFFFFFFFFu; });
    Start(32);
    int width = 0, height = 0;
    EXPECT_EQ(GetPictureSize(LoadPictureFile("plain.bmp", 0), &width, &height), 0);
    EXPECT_EQ(width * 100 + height, 903);
}

TEST_F(PreparedFilesTest, WhatIsNeverLoadedIsFreedAtShutdown)
{
    PrepareSoundFile("tone.wav");
    PreparePictureFile("sprite.bmp");
    Start(32);
    EngineShutdown();
    EXPECT_THAT(log.lines(), testing::Contains("\tTotal size:0(0.000kb)  Alloc num:0"));
    EXPECT_EQ(TakePreparedFile(PreparedKind::Sound, "tone.wav"), nullptr);
}

TEST_F(PreparedFilesTest, ASynthesizerMadeAheadStillNeedsItsSoundFontAtTheFirstPiece)
{
    Start(32);
    PrepareMusicSynthesizer();
    setenv("KORVEX_SOUNDFONT", folder.file("missing.sf2").c_str(), 1);
    const std::vector<std::string> system = MidiSystemSoundFonts();
    SetMidiSystemSoundFonts({folder.file("none.sf2")}); // nothing to fall back to
    const std::string tune = SourcePath("Data/Trial.mid");
    EXPECT_EQ(PlayBackgroundMusic(tune.c_str(), 3), -1);
    SetMidiSystemSoundFonts(system);
    unsetenv("KORVEX_SOUNDFONT");
    EXPECT_THAT(log.lines(), testing::Contains("ＭＩＤＩ演奏に使うサウンドフォントがありません"));
    EXPECT_EQ(PlayBackgroundMusic(tune.c_str(), 3), 0) << "the next piece makes its synthesiser as always";
    EXPECT_EQ(IsBackgroundMusicPlaying(), 1);
}

} // namespace
