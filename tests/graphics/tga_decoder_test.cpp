// The TGA decoder: orientations, run-length packets, colour maps and 16-bit colours.
#include "image_test_support.h"

#include <gtest/gtest.h>

using namespace imagetest;

TEST(TgaDecoder, RawAndRunLengthReferencePicture)
{
    for (bool runLength : {false, true}) {
        OwnedImage image;
        ASSERT_EQ(0, Decode(ReferenceTga32(runLength), image));
        EXPECT_EQ(0xff000000u, image->format.alphaMask);
        EXPECT_EQ(kWidth * 4, image->pitch);
        ExpectReference(image, true);
    }
}

TEST(TgaDecoder, RunPacketsAreClippedAndRightToLeftRowsFlipped)
{
    // 3 x 2, 24-bit, top-down (bit 5) and right-to-left (bit 4). A run of 128 covers all
    // six pixels and would spill far past them; the image id is skipped; a footer follows.
    Bytes b;
    b.append(TgaHeader(2, 0, 10, 0, 0, 0, 3, 2, 24, 0x30)).u8('i').u8('d');
    b.u8(0xff).u8(1).u8(2).u8(3);
    b.u32(0).u32(0).text("TRUEVISION-XFILE").u8('.').u8(0);
    OwnedImage image;
    ASSERT_EQ(0, Decode(b.data, image));
    EXPECT_EQ(24, image->format.bitsPerPixel);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(3, PixelAt(image, x, y).r);

    // A literal packet then a run, right to left: the file's first pixel ends up at the right.
    Bytes c;
    c.append(TgaHeader(0, 0, 10, 0, 0, 0, 3, 1, 24, 0x30));
    c.u8(0x00).u8(0).u8(0).u8(10).u8(0x81).u8(0).u8(0).u8(20);
    OwnedImage flipped;
    ASSERT_EQ(0, Decode(c.data, flipped));
    EXPECT_EQ(20, PixelAt(flipped, 0, 0).r);
    EXPECT_EQ(10, PixelAt(flipped, 2, 0).r);
}

TEST(TgaDecoder, ColourMappedSixteenBit)
{
    // Map entries 2..3 (first index 2), 16-bit A1R5G5B5; indices 2 and 3, raw and run-length.
    for (int type : {1, 9}) {
        Bytes b;
        b.append(TgaHeader(0, 1, type, 2, 2, 16, 2, 1, 8, 0x20)).u16(0x801f).u16(0x7c00);
        if (type == 1) b.u8(2).u8(3);
        else b.u8(0x00).u8(2).u8(0x00).u8(3);
        OwnedImage image;
        ASSERT_EQ(0, Decode(b.data, image)) << type;
        EXPECT_EQ(0x8000u, image->format.alphaMask);
        const Rgba blue = PixelAt(image, 0, 0), red = PixelAt(image, 1, 0);
        EXPECT_EQ(255, blue.b);
        EXPECT_EQ(255, blue.a);
        EXPECT_EQ(255, red.r);
        EXPECT_EQ(0, red.a);
    }
}

TEST(TgaDecoder, TrueColourSkipsAColourMap)
{
    Bytes b;
    b.append(TgaHeader(0, 1, 2, 0, 3, 24, 1, 1, 24, 0x20)).zeros(9).u8(7).u8(8).u8(9);
    OwnedImage image;
    ASSERT_EQ(0, Decode(b.data, image));
    EXPECT_EQ(9, PixelAt(image, 0, 0).r);
}

TEST(TgaDecoder, RefusedHeaders)
{
    const std::vector<uint8_t> pixel = {1, 2, 3, 4};
    struct Case {
        const char* name;
        std::vector<uint8_t> header;
    } cases[] = {
        {"grey", TgaHeader(0, 0, 3, 0, 0, 0, 1, 1, 8, 0)},
        {"RLE grey", TgaHeader(0, 0, 11, 0, 0, 0, 1, 1, 8, 0)},
        {"depth 15", TgaHeader(0, 0, 2, 0, 0, 0, 1, 1, 15, 0)},
        {"width 0", TgaHeader(0, 0, 2, 0, 0, 0, 0, 1, 32, 0)},
        {"width 8193", TgaHeader(0, 0, 2, 0, 0, 0, 8193, 1, 32, 0)},
        {"map past 256 entries", TgaHeader(0, 1, 1, 200, 100, 32, 1, 1, 8, 0)},
        {"16-bit indices", TgaHeader(0, 1, 1, 0, 1, 32, 1, 1, 16, 0)},
    };
    for (const Case& c : cases) {
        Bytes b;
        b.append(c.header).append(pixel).zeros(400);
        OwnedImage image;
        EXPECT_EQ(-1, Decode(b.data, image)) << c.name;
    }
    Bytes origin;
    origin.append(TgaHeader(0, 0, 2, 0, 0, 0, 1, 1, 32, 0)).append(pixel);
    origin.data[8] = 1; // x origin
    OwnedImage image;
    EXPECT_EQ(-1, Decode(origin.data, image));
}
