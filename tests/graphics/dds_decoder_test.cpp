// The DDS decoder and DXT decompression.
#include "image_test_support.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// A DXT colour block with two RGB565 end points and the same four 2-bit indices in each row.
std::vector<uint8_t> ColourBlock(uint16_t c0, uint16_t c1, uint8_t rowIndices)
{
    return Bytes().u16(c0).u16(c1).u8(rowIndices).u8(rowIndices).u8(rowIndices).u8(rowIndices).data;
}

} // namespace

TEST(DdsDecoder, Dxt1StaysCompressedUntilAPixelIsRead)
{
    // Four-colour mode (c0 > c1): indices 0, 1, 2, 3 across each row.
    OwnedImage image;
    ASSERT_EQ(0, Decode(DdsFile({4, 4, kDdsFourCc, FourCc("DXT1"), 0, {}, 0, 0}, ColourBlock(0xf800, 0x001f, 0xe4)), image));
    EXPECT_EQ(1u, image->format.dxtType);
    EXPECT_EQ(4, image->format.bitsPerPixel);
    EXPECT_EQ(0, image->pitch);
    const Rgba expected[4] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
    for (int x = 0; x < 4; ++x) {
        const Rgba p = PixelAt(image, x, 3);
        EXPECT_EQ(expected[x].r, p.r) << x;
        EXPECT_EQ(expected[x].b, p.b) << x;
        EXPECT_EQ(expected[x].a, p.a) << x;
    }
    EXPECT_EQ(0u, image->format.dxtType);
    EXPECT_EQ(16, image->pitch);
}

TEST(DdsDecoder, Dxt1ThreeColourModeAndSidesThatAreNotMultiplesOfFour)
{
    // 5 x 3 needs 2 x 1 blocks. c0 <= c1: index 2 is the mean, index 3 transparent black.
    std::vector<uint8_t> blocks = ColourBlock(0x001f, 0xf800, 0xe4);
    const std::vector<uint8_t> second = ColourBlock(0xffff, 0xffff, 0x00);
    blocks.insert(blocks.end(), second.begin(), second.end());
    OwnedImage image;
    ASSERT_EQ(0, Decode(DdsFile({5, 3, kDdsFourCc, FourCc("DXT1"), 0, {}, 0, 0}, blocks), image));
    ASSERT_EQ(0, DecompressImage(image.get()));
    EXPECT_EQ(127, PixelAt(image, 2, 0).r);
    EXPECT_EQ(127, PixelAt(image, 2, 0).b);
    EXPECT_EQ(0, PixelAt(image, 3, 0).a);
    EXPECT_EQ(255, PixelAt(image, 4, 2).g);
}

TEST(DdsDecoder, AlphaBlocks)
{
    // Pixel (1, 0) of a 4 x 4 block whose colour end points are both `colour`.
    struct Case {
        const char* fourCc;
        std::vector<uint8_t> alpha;
        uint16_t colour;
        int expectedAlpha;
        int expectedRed;
    } cases[] = {
        {"DXT3", {0x50, 0x50, 0x50, 0x50, 0x50, 0x50, 0x50, 0x50}, 0xf800, 85, 255}, // explicit nibble 5
        {"DXT2", {0x50, 0x50, 0x50, 0x50, 0x50, 0x50, 0x50, 0x50}, 0x5000, 85, 246}, // red 82 * 255 / 85
        {"DXT5", {200, 100, 0x10, 0, 0, 0, 0, 0}, 0xf800, 185, 255},                  // index 2: (6a0 + a1) / 7
        {"DXT5", {100, 200, 0x38, 0, 0, 0, 0, 0}, 0xf800, 255, 255},                  // six-alpha mode, index 7
        {"DXT5", {100, 200, 0x30, 0, 0, 0, 0, 0}, 0xf800, 0, 255},                    // six-alpha mode, index 6
        {"DXT4", {200, 100, 0x10, 0, 0, 0, 0, 0}, 0x5000, 185, 113},                  // red 82 * 255 / 185
        {"DXT4", {0, 0, 0, 0, 0, 0, 0, 0}, 0x5000, 0, 82},                            // alpha 0 keeps the colour
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = c.alpha;
        const std::vector<uint8_t> colour = ColourBlock(c.colour, c.colour, 0);
        block.insert(block.end(), colour.begin(), colour.end());
        OwnedImage image;
        ASSERT_EQ(0, Decode(DdsFile({4, 4, kDdsFourCc, FourCc(c.fourCc), 0, {}, 0, 0}, block), image)) << c.fourCc;
        EXPECT_EQ(8, image->format.bitsPerPixel);
        const Rgba p = PixelAt(image, 1, 0);
        EXPECT_EQ(c.expectedAlpha, p.a) << c.fourCc << " " << int(c.alpha[2]);
        EXPECT_EQ(c.expectedRed, p.r) << c.fourCc << " " << int(c.alpha[2]);
    }
}

TEST(DdsDecoder, UncompressedLayoutsAndMipmaps)
{
    // Numeric format code 23 (R5G6B5), 2 x 2 with a full mipmap chain (2 levels).
    const std::vector<uint8_t> data = Bytes().u16(0xf800).u16(0x07e0).u16(0x001f).u16(0xffff).u16(0x1234).data;
    OwnedImage image;
    ASSERT_EQ(0, Decode(DdsFile({2, 2, kDdsFourCc, 23, 0, {}, 2, 0}, data), image));
    EXPECT_EQ(2, image->mipCount);
    EXPECT_EQ(4, image->pitch);
    EXPECT_EQ(255, PixelAt(image, 1, 0).g);
    EXPECT_EQ(255, PixelAt(image, 0, 1).b);

    // RGB masks with alpha, a pitch wider than the row, and a mip count far beyond the chain.
    const DdsSpec masked{1, 1, kDdsRgb | kDdsAlphaPixels, 0, 32, {0xff, 0xff00, 0xff0000, 0xff000000}, 0xffffffff, 8};
    OwnedImage rgba;
    ASSERT_EQ(0, Decode(DdsFile(masked, Bytes().u32(0x80332211).u32(0).data), rgba));
    EXPECT_EQ(1, rgba->mipCount);
    const Rgba p = PixelAt(rgba, 0, 0);
    EXPECT_EQ(0x11, p.r);
    EXPECT_EQ(0x33, p.b);
    EXPECT_EQ(0x80, p.a);
}

TEST(DdsDecoder, RefusedFiles)
{
    const std::vector<uint8_t> data(8, 0x55);
    struct Case {
        const char* name;
        DdsSpec spec;
    } cases[] = {
        {"bit count 7", {1, 1, kDdsRgb, 0, 7, {0x70, 0xc, 0x3, 0}, 0, 0}},
        {"bit count 40", {1, 1, kDdsRgb, 0, 40, {0xff, 0xff00, 0xff0000, 0}, 0, 0}},
        {"split mask", {1, 1, kDdsRgb, 0, 32, {0xff00ff, 0xff00, 0, 0}, 0, 0}},
        {"pitch below a row", {4, 1, kDdsRgb, 0, 32, {0xff, 0xff00, 0xff0000, 0}, 0, 4}},
        {"unknown FourCC", {4, 4, kDdsFourCc, FourCc("ATI2"), 0, {}, 0, 0}},
        {"no format flags", {4, 4, 0, 0, 32, {}, 0, 0}},
        {"data too short", {8, 8, kDdsFourCc, FourCc("DXT5"), 0, {}, 0, 0}},
        {"mips past the data", {4, 4, kDdsFourCc, FourCc("DXT1"), 0, {}, 3, 0}},
        {"width 0", {0, 4, kDdsFourCc, FourCc("DXT1"), 0, {}, 0, 0}},
        {"height 2^31", {4, 0x80000000u, kDdsFourCc, FourCc("DXT1"), 0, {}, 0, 0}},
        {"pitch 2^32 - 1", {4, 4, kDdsRgb, 0, 32, {0xff, 0xff00, 0xff0000, 0}, 0, 0xffffffffu}},
    };
    for (const Case& c : cases) {
        OwnedImage image;
        EXPECT_EQ(-1, Decode(DdsFile(c.spec, data), image)) << c.name;
    }
}
