// The formats library's public decode calls, as a tool sees them: images from memory
// and by path, whole sounds from memory; broken files fail with nothing left allocated.
#include <korvex/formats/image_decode.h>
#include <korvex/formats/sound_decode.h>

#include "core/tracked_memory.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Resolves tests/fixtures/<subsystem>/<name> through SourcePath.
std::string Fixture(const std::string& subsystem, const std::string& name)
{
    return SourcePath("tests/fixtures", subsystem + "/" + name);
}

// keep cuts the file to its first bytes. npos keeps all of it, and substr clips a keep that runs
// past the end.
std::string FixtureBytes(const std::string& subsystem, const std::string& name, size_t keep = std::string::npos)
{
    return ReadWholeFile(Fixture(subsystem, name)).substr(0, keep);
}

// Compares the tracked totals with a snapshot, so a block left behind by a decode or a release
// shows up as a changed count or size.
void ExpectNothingLeft(const MemoryTotals& before)
{
    const MemoryTotals after = GetMemoryTotals();
    EXPECT_EQ(before.blockCount, after.blockCount);
    EXPECT_EQ(before.totalSize, after.totalSize);
}

} // namespace

TEST(PublicDecode, ImagesFromMemoryAndByPath)
{
    struct Case {
        const char* name;
        std::string bytes; // decoded from memory; when empty, `path` is decoded instead
        std::string path;
        int result, width, height, bitsPerPixel;
    };
    // Full PNGs and the JPEG decode; the alpha PNG gives 32 bits and the others 24. The 40-byte
    // cut, the 64 repeated bytes and the missing path fail and leave the image zeroed.
    const Case cases[] = {
        {"png in memory", FixtureBytes("graphics", "picture.png"), "", 0, 5, 4, 24},
        {"png with alpha in memory", FixtureBytes("graphics", "picture_alpha.png"), "", 0, 5, 4, 32},
        {"jpeg by path", "", Fixture("graphics", "flat.jpg"), 0, 16, 8, 24},
        {"png cut in half", FixtureBytes("graphics", "picture.png", 40), "", -1, 0, 0, 0},
        {"garbage", std::string(64, '\x5a'), "", -1, 0, 0, 0},
        {"missing file", "", Fixture("graphics", "missing.png"), -1, 0, 0, 0},
    };
    const MemoryTotals before = GetMemoryTotals();
    for (const Case& c : cases) {
        PixelImage image{};
        // Empty bytes choose decoding by path.
        const int result = c.bytes.empty() ? DecodeImage(c.path.c_str(), 0, &image)
                                           : DecodeImageMemory(c.bytes.data(), c.bytes.size(), 0, &image);
        EXPECT_EQ(c.result, result) << c.name;
        EXPECT_EQ(c.width, image.width) << c.name;
        EXPECT_EQ(c.height, image.height) << c.name;
        EXPECT_EQ(c.bitsPerPixel, image.format.bitsPerPixel) << c.name;
        // Pixels are set exactly when the result is 0.
        EXPECT_EQ(c.result == 0, image.pixels != nullptr) << c.name;
        // Called after failures too, when pixels are already null, and each call must leave the
        // pointer null.
        ReleasePixelImage(&image);
        EXPECT_EQ(nullptr, image.pixels) << c.name;
    }
    ExpectNothingLeft(before);
}

TEST(PublicDecode, WholeSoundsFromMemory)
{
    struct Case {
        const char* file;
        size_t keep; // bytes of the file given to the decoder
        int result, channels, rate, bits, frames;
    };
    constexpr size_t kWhole = std::string::npos;
    // Whole files decode to 16 bits except the 8-bit WAV, and IMA ADPCM comes out as 16-bit PCM.
    // Files cut to 30, 200, 0 or 100 bytes fail.
    const Case cases[] = {
        {"pcm16_mono.wav", kWhole, 0, 1, 22050, 16, 5512},
        {"pcm8_stereo.wav", kWhole, 0, 2, 11025, 8, 2756},
        {"ima_adpcm.wav", kWhole, 0, 1, 22050, 16, 5555},
        {"tone.ogg", kWhole, 0, 2, 44100, 16, 44100},
        {"tone.mp3", kWhole, 0, 2, 44100, 16, 44100},
        {"pcm16_mono.wav", 30, -1, 0, 0, 0, 0},
        {"tone.ogg", 200, -1, 0, 0, 0, 0},
        {"tone.mp3", 0, -1, 0, 0, 0, 0},
        {"tone.mp3", 100, -1, 0, 0, 0, 0},
    };
    const MemoryTotals before = GetMemoryTotals();
    for (const Case& c : cases) {
        const std::string bytes = FixtureBytes("sound", c.file, c.keep);
        const std::string name = std::string(c.file) + " (" + std::to_string(bytes.size()) + " bytes)";
        PcmSound sound{};
        EXPECT_EQ(c.result, DecodeSoundMemory(bytes.data(), bytes.size(), &sound)) << name;
        EXPECT_EQ(c.channels, sound.channels) << name;
        EXPECT_EQ(c.rate, sound.samplesPerSecond) << name;
        EXPECT_EQ(c.bits, sound.bitsPerSample) << name;
        // size is in bytes: frames × channels × bits / 8. For example, 5512 × 1 × 16 / 8 = 11024
        // for the mono WAV. A failure expects 0.
        EXPECT_EQ(c.frames * c.channels * c.bits / 8, sound.size) << name;
        EXPECT_EQ(c.result == 0, sound.pcm != nullptr) << name;
        ReleasePcmSound(&sound);
        EXPECT_EQ(nullptr, sound.pcm) << name;
    }
    // The snapshot was taken before any decode, so all cases together must leave nothing
    // allocated.
    ExpectNothingLeft(before);
}
