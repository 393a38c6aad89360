// Block-compressed (DXT) pictures: a DDS file's blocks and mip levels reach the device
// as they are where the driver has block compression, and are decompressed into the
// fallback format where it has not.
#include "graphics_test_support.h"

#include <algorithm>

namespace {

using namespace gfxtest;

const std::string kMipsDds = std::string(KORVEX_SOURCE_DIR) + "/tests/fixtures/graphics/mips.dds";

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
    EXPECT_NE(Log().find(c.logLine), std::string::npos);
    const int picture = LoadPictureFile(kMipsDds.c_str(), 0);
    ASSERT_NE(picture, -1) << Log();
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

INSTANTIATE_TEST_SUITE_P(Drivers, CompressedPictureTest,
                         testing::Values(CompressionCase{false, D3DFMT_DXT1, "ＤＸＴ１テクスチャフォーマットは K_D3DFMT_DXT1 です",
                                                         {0xE0, 0xFF, 0, 0, 0, 0, 0, 0}},
                                         CompressionCase{true, D3DFMT_A1R5G5B5, "ＤＸＴ１テクスチャフォーマットは使えません", {0x00, 0xFC}}),
                         [](const testing::TestParamInfo<CompressionCase>& info) {
                             return info.param.hidden ? std::string("WithoutBlockCompression") : std::string("WithBlockCompression");
                         });

} // namespace
