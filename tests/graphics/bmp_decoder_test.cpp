// The BMP decoder: every variant checked pixel by pixel.
#include "image_test_support.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// A colour table of `count` entries: entry i = (red i*16, green 255 - i*16, blue i).
std::vector<uint8_t> ColourTable(int count)
{
    Bytes b;
    for (int i = 0; i < count; ++i) b.u8(unsigned(i)).u8(unsigned(255 - i * 16)).u8(unsigned(i * 16)).u8(0);
    return b.data;
}

void ExpectEntry(OwnedImage& image, int x, int y, int index)
{
    const Rgba p = PixelAt(image, x, y);
    EXPECT_EQ(index * 16, p.r) << x << "," << y;
    EXPECT_EQ(255 - index * 16, p.g) << x << "," << y;
    EXPECT_EQ(index, p.b) << x << "," << y;
}

} // namespace

TEST(BmpDecoder, BottomUpAndTopDown24BitGiveTheSamePixels)
{
    for (bool bottomUp : {true, false}) {
        OwnedImage image;
        ASSERT_EQ(0, Decode(ReferenceBmp24(bottomUp), image));
        EXPECT_EQ(24, image->format.bitsPerPixel);
        EXPECT_EQ(16, image->pitch);
        ExpectReference(image, false);
    }
}

TEST(BmpDecoder, ThirtyTwoBitKeepsTheFourthByteAsAlpha)
{
    Bytes rows;
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) rows.u8(unsigned(Reference(x, y).b)).u8(unsigned(Reference(x, y).g)).u8(unsigned(Reference(x, y).r)).u8(0);
    OwnedImage image;
    ASSERT_EQ(0, Decode(BmpFile(kWidth, kHeight, 32, 0, {}, rows.data), image));
    EXPECT_EQ(0xff000000u, image->format.alphaMask);
    ExpectReference(image, false);
    EXPECT_EQ(0, PixelAt(image, 2, 2).a);
}

TEST(BmpDecoder, PaletteDepths)
{
    // 8 bits: one index per byte; 4 bits: two per byte, high nibble first; 1 bit: converted to 24-bit colour.
    {
        const std::vector<uint8_t> rows = {3, 1, 2, 0, /*row 2*/ 0, 5, 255, 0}; // 3 x 2, stride 4
        OwnedImage image;
        ASSERT_EQ(0, Decode(BmpFile(3, 2, 8, 0, ColourTable(256), rows), image));
        EXPECT_EQ(1, image->format.bytesPerPixel);
        ExpectEntry(image, 0, 1, 3);
        ExpectEntry(image, 2, 1, 2);
        ExpectEntry(image, 1, 0, 5);
    }
    {
        const std::vector<uint8_t> rows = {0x12, 0x30, 0, 0, /*row 2*/ 0xab, 0xc0, 0, 0};
        OwnedImage image;
        ASSERT_EQ(0, Decode(BmpFile(3, -2, 4, 0, ColourTable(16), rows), image));
        EXPECT_EQ(8, image->format.bitsPerPixel);
        const int expected[2][3] = {{1, 2, 3}, {10, 11, 12}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) ExpectEntry(image, x, y, expected[y][x]);
    }
    {
        const std::vector<uint8_t> rows = {0xa0, 0, 0, 0}; // 1, 0, 1
        OwnedImage image;
        ASSERT_EQ(0, Decode(BmpFile(3, 1, 1, 0, ColourTable(2), rows), image));
        EXPECT_EQ(24, image->format.bitsPerPixel);
        EXPECT_EQ(12, image->pitch);
        ExpectEntry(image, 0, 0, 1);
        ExpectEntry(image, 1, 0, 0);
        ExpectEntry(image, 2, 0, 1);
    }
}

TEST(BmpDecoder, SixteenBitAndBitFieldsBecomeFullColour)
{
    struct Case {
        int bits;
        uint32_t compression;
        std::vector<uint8_t> masks;
        uint32_t value;
        Rgba expected;
    } cases[] = {
        {16, 0, {}, 0x7fff, {255, 255, 255, 0}},                                      // 5-5-5
        {16, 0, {}, 0x4210, {131, 131, 131, 0}},                                      // 16 of 31 widens to 131
        {16, 3, Bytes().u32(0xf800).u32(0x7e0).u32(0x1f).data, 0xf81f, {255, 0, 255, 0}}, // 5-6-5
        {16, 3, Bytes().u32(0xf800).u32(0x7e0).u32(0x1f).data, 0x0400, {0, 129, 0, 0}},   // green 32 of 63
        {32, 3, Bytes().u32(0xff).u32(0xff00).u32(0xff0000).data, 0x00563412, {0x12, 0x34, 0x56, 0}},
        {32, 3, Bytes().u32(0x3ff00000).u32(0xffc00).u32(0x3ff).data, 0x3ff00000, {255, 0, 0, 0}}, // 10 bits narrowed
    };
    for (const Case& c : cases) {
        Bytes row;
        if (c.bits == 16) row.u16(c.value).u16(0);
        else row.u32(c.value);
        OwnedImage image;
        ASSERT_EQ(0, Decode(BmpFile(1, 1, c.bits, c.compression, c.masks, row.data), image)) << std::hex << c.value;
        EXPECT_EQ(24, image->format.bitsPerPixel);
        const Rgba p = PixelAt(image, 0, 0);
        EXPECT_EQ(c.expected.r, p.r) << std::hex << c.value;
        EXPECT_EQ(c.expected.g, p.g) << std::hex << c.value;
        EXPECT_EQ(c.expected.b, p.b) << std::hex << c.value;
    }
}

TEST(BmpDecoder, RunLength8)
{
    // 4 x 3, bottom-up. Row 0 (bottom): run of 3 x 7, end of line. Row 1: literal 1,2,3
    // (padded), end of line. Row 2: move right 1, then a run of 9 x 5 cut at the row end;
    // end of bitmap.
    const std::vector<uint8_t> data = {3, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 9, 5, 0, 1};
    OwnedImage image;
    ASSERT_EQ(0, Decode(BmpFile(4, 3, 8, 1, ColourTable(256), data), image));
    EXPECT_EQ(4, image->pitch);
    const int expected[3][4] = {{0, 5, 5, 5}, {1, 2, 3, 0}, {7, 7, 7, 0}}; // top row first
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) ExpectEntry(image, x, y, expected[y][x]);
    EXPECT_EQ(0, PixelAt(image, 0, 0).a); // fourth palette byte cleared
}

TEST(BmpDecoder, RunLength4)
{
    // 5 x 2, top-down. Row 0: run of 5 alternating 1 and 2. Row 1: literal 3,4,5 then end.
    const std::vector<uint8_t> data = {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1};
    OwnedImage image;
    ASSERT_EQ(0, Decode(BmpFile(5, -2, 4, 2, ColourTable(16), data), image));
    const int expected[2][5] = {{1, 2, 1, 2, 1}, {3, 4, 5, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) ExpectEntry(image, x, y, expected[y][x]);
}

TEST(BmpDecoder, RunLengthDataThatEndsEarlyOrLeavesTheImage)
{
    struct Case {
        std::vector<uint8_t> data;
        int expectedTopLeft;
    } cases[] = {
        {{2, 9, 0, 0, 2}, 0},              // ends inside an escape: the rest stays 0
        {{0, 2, 200, 0, 2, 9}, 0},          // a move right out of the image ends decoding
        {{0, 2, 0, 200, 2, 9}, 0},          // a move down out of the image ends decoding
        {{0, 0, 0, 0, 0, 0, 2, 9}, 0},      // more rows ended than the image has
        {{0, 0, 2, 9, 0, 5, 1, 2}, 9},      // a literal longer than the data
    };
    for (const Case& c : cases) {
        OwnedImage image;
        ASSERT_EQ(0, Decode(BmpFile(2, 2, 8, 1, ColourTable(256), c.data), image));
        ExpectEntry(image, 0, 0, c.expectedTopLeft);
    }
}
