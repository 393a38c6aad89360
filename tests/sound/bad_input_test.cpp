// Damaged and hostile audio files: a load fails with the logged reason, or plays
// the part of the data that is really there; nothing crashes, hangs or allocates
// what the file merely claims.
#include "sound_fixture.h"

#include "sound/sound_state.h"

namespace {

using BadInputTest = SoundTest;

// Writes `value` as `bytes` little-endian bytes: Le(16, 4) gives 0x10 then three zeros.
std::string Le(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
}

struct FmtFields {
    // The defaults describe a valid mono 8000 Hz 16-bit file, so each case changes one field from
    // a loadable file.
    uint32_t fmtSize = 16;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t blockAlign = 2;
    uint16_t bits = 16;
};

// A WAV with the given fmt fields, an optional chunk before "data", and a data chunk
// that claims `claimed` bytes while holding `held`.
std::string Wav(const FmtFields& f, const std::string& before = "", uint32_t claimed = 100, uint32_t held = 100)
{
    // The RIFF size is written as 0, the format tag is 1 (PCM), and the byte rate is worked out as
    // rate × blockAlign; the held data bytes are all 0x10.
    return "RIFF" + Le(0, 4) + "WAVEfmt " + Le(f.fmtSize, 4) + Le(1, 2) + Le(f.channels, 2) + Le(f.rate, 4) +
           Le(f.rate * f.blockAlign, 4) + Le(f.blockAlign, 2) + Le(f.bits, 2) + before + "data" + Le(claimed, 4) +
           std::string(held, '\x10');
}

struct BadFile {
    const char* name;
    std::string image;
};

class RefusedFiles : public BadInputTest, public testing::WithParamInterface<BadFile> {};

TEST_P(RefusedFiles, LoadFailsWithTheConversionMessage)
{
    EXPECT_EQ(LoadImage(GetParam().image), -1);
    EXPECT_THAT(log_.lines(), testing::Contains("音声ファイルのＰＣＭへの変換に失敗しました"));
    // A failed load leaves no entry behind in the sound table.
    EXPECT_EQ(Sound().table.usedCount(), 0);
}

std::string Fixture(const char* name) { return ReadWholeFile(SoundFixture(name)); }

// Each case breaks one field: 30 bytes cut the fmt chunk short, a blockAlign of 5 is no whole
// stereo 16-bit frame (4 bytes), and the chunk sizes near 2^32 or 2^31 point outside the file.
INSTANTIATE_TEST_SUITE_P(
    Damaged, RefusedFiles,
    testing::Values(BadFile{"TruncatedWavHeader", Wav({}).substr(0, 30)},
                    BadFile{"ZeroChannels", Wav({16, 0, 8000, 2, 16})},
                    BadFile{"ZeroRate", Wav({16, 1, 0, 2, 16})},
                    BadFile{"ZeroBlockAlign", Wav({16, 1, 8000, 0, 16})},
                    BadFile{"BlockAlignNotAWholeFrame", Wav({16, 2, 8000, 5, 16})},
                    BadFile{"HugeFmtChunk", Wav({0x7FFFFFF0})},
                    BadFile{"ShortFmtChunk", Wav({8})},
                    BadFile{"ChunkSizeThatPointsBackwards", Wav({}, "LIST" + Le(0xFFFFFFF8u, 4))},
                    BadFile{"ChunkSizePastTheEnd", Wav({}, "JUNK" + Le(0x7FFFFFF0u, 4))},
                    BadFile{"TruncatedOgg", Fixture("tone.ogg").substr(0, 300)},
                    BadFile{"FalseSyncWord", std::string("\xFF\xFF\xFF\xFF", 4) + std::string(400, 'a')},
                    BadFile{"TinyMp3", Fixture("tone.mp3").substr(0, 120)},
                    BadFile{"NoData", std::string()}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, DataChunkPastTheEndPlaysWhatIsThere)
{
    const int handle = LoadImage(Wav({}, "", 0xFFFFFFF0u, 100));
    ASSERT_NE(handle, -1);
    // The loaded PCM holds the 100 bytes that are there, not the 0xFFFFFFF0 claimed.
    EXPECT_EQ(Sound().table.Lookup(handle)->pcmSize, 100);
}

TEST_F(BadInputTest, TruncatedMp3PlaysItsWholeFrames)
{
    const std::string mp3 = Fixture("tone.mp3");
    const int handle = LoadImage(mp3.substr(0, mp3.size() / 2));
    ASSERT_NE(handle, -1);
    const int bytes = Sound().table.Lookup(handle)->pcmSize;
    // The bounds are a third and two thirds of 44100 × 4 bytes: 58800 and 117600.
    EXPECT_GT(bytes, 44100 * 4 / 3);
    EXPECT_LT(bytes, 44100 * 4 * 2 / 3);
}

TEST_F(BadInputTest, DamagedOggLoadsOrFailsButNeverHangs)
{
    std::string ogg = Fixture("tone.ogg");
    // 400 bytes from a third of the way in are overwritten with a pattern of i × 37.
    for (size_t i = ogg.size() / 3; i < ogg.size() / 3 + 400; ++i) ogg[i] = char(i * 37);
    const int handle = LoadImage(ogg);
    if (handle != -1) {
        // A load that still succeeds yields no more than 44100 × 4 = 176400 bytes.
        EXPECT_LE(Sound().table.Lookup(handle)->pcmSize, 44100 * 4);
    }
}

} // namespace
