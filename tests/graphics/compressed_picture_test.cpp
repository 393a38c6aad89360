// Block-compressed (DXT) pictures: a DDS file's blocks and mip levels reach the device
// as they are where the driver has block compression, and are decompressed into the
// fallback format where it has not.
#include "graphics_test_support.h"
#include "image_test_support.h"

#include <algorithm>

namespace {

using namespace gfxtest;
using imagetest::DdsFile;
using imagetest::FourCc;
using imagetest::kDdsFourCc;

const std::string kMipsDds = SourcePath("tests/fixtures/graphics/mips.dds");

// Level 1 as the driver gives it back: with block compression the file's own yellow
// block; without, level 0 halved (its top-left texel red in A1R5G5B5).
struct CompressionCase {
    bool hidden;
    int textureFormat;
    const char* logLine;
    std::vector<unsigned char> levelOneStart;
};

class CompressedPictureTest : public GraphicsTest, public testing::WithParamInterface<CompressionCase> {
protected:
    void TearDown() override
    {
        GraphicsTest::TearDown();
        DeviceHideBlockCompression(false);
    }

    uint32_t At(int x, int y) { return ReadBack()[size_t(y * 640 + x)]; }
};

TEST_P(CompressedPictureTest, DdsLevelsReachTheDeviceAndLevelZeroDraws)
{
    const CompressionCase& c = GetParam();
    DeviceHideBlockCompression(c.hidden);
    Start(32);
    EXPECT_THAT(log.lines(), testing::Contains(c.logLine)) << log;
    const int picture = LoadPictureFile(kMipsDds.c_str(), 0);
    ASSERT_NE(picture, -1) << log;
    DeviceTexture* texture = LookupPicture(picture)->textureSet->tiles[0].texture;
    EXPECT_EQ(DeviceTextureFormat(texture), c.textureFormat);
    const size_t levelBytes[] = {32, 8, 8, 8};
    for (int level = 0; level < 4; ++level) {
        DeviceLevelInfo info;
        ASSERT_TRUE(DeviceQueryTextureLevel(texture, level, &info)) << level;
        EXPECT_EQ(info.width, 8 >> level);
        EXPECT_EQ(info.compressed, !c.hidden) << level;
        if (!c.hidden) {
            EXPECT_EQ(info.contents.size(), levelBytes[level]) << level;
        }
        if (level != 1) continue;
        ASSERT_GE(info.contents.size(), c.levelOneStart.size());
        EXPECT_TRUE(std::equal(c.levelOneStart.begin(), c.levelOneStart.end(), info.contents.begin()));
    }
    DeviceLevelInfo none;
    EXPECT_FALSE(DeviceQueryTextureLevel(texture, 4, &none));

    DrawPicture(0, 0, picture, 0);
    EXPECT_EQ(At(1, 1), 0xFF0000u);
    EXPECT_EQ(At(6, 1), 0x00FF00u);
    EXPECT_EQ(At(1, 6), 0x0000FFu);
    EXPECT_EQ(At(6, 6), 0xFFFFFFu);
}

// Blocks go into a texture only when it has the image's own size; a 12 x 8 image (a
// 16 x 8 texture) is decompressed into the device's fallback format and still draws.
class CompressedSizeTest : public GraphicsTest {};

TEST_F(CompressedSizeTest, ImageOfAnotherSizeThanItsTextureIsDecompressed)
{
    Start(32);
    std::vector<uint8_t> blocks(6 * 8, 0);
    for (size_t block = 0; block < 6; ++block) blocks[block * 8 + 1] = 0xF8; // solid red: colour 0 is 0xF800
    const std::vector<uint8_t> file = DdsFile({12, 8, kDdsFourCc, FourCc("DXT1"), 0, {}, 0, 0}, blocks);
    WriteWholeFile(folder.file("odd.dds"), std::string(file.begin(), file.end()));
    const int picture = LoadPictureFile("odd.dds", 0);
    ASSERT_NE(picture, -1) << log;
    EXPECT_EQ(DeviceTextureFormat(LookupPicture(picture)->textureSet->tiles[0].texture), D3DFMT_A1R5G5B5);
    DrawPicture(0, 0, picture, 0);
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_EQ(pixels[size_t(7 * 640 + 11)], 0xFF0000u);
    EXPECT_EQ(pixels[size_t(7 * 640 + 12)], 0u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, CompressedPictureTest,
                         testing::Values(CompressionCase{false, D3DFMT_DXT1, "ＤＸＴ１テクスチャフォーマットは K_D3DFMT_DXT1 です",
                                                         {0xE0, 0xFF, 0, 0, 0, 0, 0, 0}},
                                         CompressionCase{true, D3DFMT_A1R5G5B5, "ＤＸＴ１テクスチャフォーマットは使えません", {0x00, 0xFC}}),
                         [](const testing::TestParamInfo<CompressionCase>& info) {
                             return info.param.hidden ? std::string("WithoutBlockCompression") : std::string("WithBlockCompression");
                         });

} // namespace
