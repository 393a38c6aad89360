// Block-compressed (DXT) pictures: a DDS file's blocks and mip levels reach the device
// as they are where the driver has block compression, and are decompressed into the
// fallback format where it has not.
#include "graphics_test_support.h"

namespace {

using namespace gfxtest;

const std::string kMipsDds = std::string(KORVEX_SOURCE_DIR) + "/tests/fixtures/graphics/mips.dds";

struct CompressionCase {
    bool hidden;
    int textureFormat;
    const char* logLine;
    uint32_t halfSize; // the 8 x 8 picture drawn 4 x 4 with mipmap filtering, at its top-left pixel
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

TEST_P(CompressedPictureTest, DdsLevelsDrawTheirOwnColours)
{
    const CompressionCase& c = GetParam();
    DeviceHideBlockCompression(c.hidden);
    Start(32);
    EXPECT_NE(Log().find(c.logLine), std::string::npos);
    const int picture = LoadPictureFile(kMipsDds.c_str(), 0);
    ASSERT_NE(picture, -1) << Log();
    DeviceTexture* texture = LookupPicture(picture)->textureSet->tiles[0].texture;
    EXPECT_EQ(DeviceTextureFormat(texture), c.textureFormat);
    const int blockBytes[] = {32, 8, 8, 8};
    for (int level = 0; level < 4; ++level) {
        DeviceLevelInfo info{};
        ASSERT_TRUE(DeviceQueryTextureLevel(texture, level, &info)) << level;
        EXPECT_EQ(info.width, 8 >> level);
        EXPECT_EQ(info.compressed, !c.hidden) << level;
        if (!c.hidden) EXPECT_EQ(info.compressedBytes, blockBytes[level]) << level;
    }
    DeviceLevelInfo none{};
    EXPECT_FALSE(DeviceQueryTextureLevel(texture, 4, &none));

    DrawPicture(0, 0, picture, 0);
    EXPECT_EQ(At(1, 1), 0xFF0000u);
    EXPECT_EQ(At(6, 1), 0x00FF00u);
    EXPECT_EQ(At(1, 6), 0x0000FFu);
    EXPECT_EQ(At(6, 6), 0xFFFFFFu);
    SetFilterMode(2);
    DrawPictureStretched(100, 100, 104, 104, picture, 0);
    DrawPictureStretched(200, 100, 201, 101, picture, 0);
    EXPECT_EQ(At(100, 100), c.halfSize);
    if (!c.hidden) EXPECT_EQ(At(200, 100), 0x00FFFFu) << "the last level, 1 x 1";
}

INSTANTIATE_TEST_SUITE_P(Drivers, CompressedPictureTest,
                         testing::Values(CompressionCase{false, D3DFMT_DXT1, "ＤＸＴ１テクスチャフォーマットは K_D3DFMT_DXT1 です", 0xFFFF00u},
                                         CompressionCase{true, D3DFMT_A1R5G5B5, "ＤＸＴ１テクスチャフォーマットは使えません", 0xFF0000u}),
                         [](const testing::TestParamInfo<CompressionCase>& info) {
                             return info.param.hidden ? std::string("WithoutBlockCompression") : std::string("WithBlockCompression");
                         });

} // namespace
