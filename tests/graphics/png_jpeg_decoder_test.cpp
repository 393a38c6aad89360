// The PNG and JPEG decoders on the committed fixtures.
#include "image_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace imagetest;

// Both reference pictures must decode: the 24-bit one with unpadded rows of kWidth * 3 bytes, and
// the one with alpha carrying alpha in the top byte of each 32-bit pixel.
TEST(PngDecoder, ColourPicturesInBlueGreenRedOrder)
{
    OwnedImage rgb, rgba;
    ASSERT_EQ(0, Decode(ReadFixture("picture.png"), rgb));
    EXPECT_EQ(24, rgb->format.bitsPerPixel);
    EXPECT_EQ(kWidth * 3, rgb->pitch);
    // The first stored byte equals the reference blue at (0, 0), so each pixel is stored blue,
    // green, red.
    EXPECT_EQ(Reference(0, 0).b, rgb->pixels[0]);
    ExpectReference(rgb, false);
    ASSERT_EQ(0, Decode(ReadFixture("picture_alpha.png"), rgba));
    EXPECT_EQ(0xff000000u, rgba->format.alphaMask);
    ExpectReference(rgba, true);
}

// A palette file stays one byte per pixel, but the same palette with a transparency chunk comes
// out as 32-bit pixels with alpha.
TEST(PngDecoder, PaletteKeptUnlessATransparencyChunkExpandsIt)
{
    // The expected colour at (x, y) is entry (x + y) % 4; for example, (1, 1) gives entry 2, pure
    // blue.
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 99, 199}};
    OwnedImage palette, expanded;
    ASSERT_EQ(0, Decode(ReadFixture("palette.png"), palette)); // 2-bit indices, packed to bytes
    EXPECT_EQ(1, palette->format.bytesPerPixel);
    EXPECT_EQ(0, palette->format.palette[200][2]); // beyond the file's palette: black
    ASSERT_EQ(0, Decode(ReadFixture("palette_trns.png"), expanded));
    EXPECT_EQ(0xff000000u, expanded->format.alphaMask);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int index = (x + y) % 4;
            // a is read from the kept palette and b from the expanded picture; each is checked on
            // different channels against the same entry.
            const Rgba a = PixelAt(palette, x, y), b = PixelAt(expanded, x, y);
            EXPECT_EQ(colours[index][0], a.r);
            EXPECT_EQ(colours[index][2], a.b);
            EXPECT_EQ(colours[index][1], b.g);
            // Only entry 2 is transparent in palette_trns.png: pixels using it read alpha 0 and
            // all others read 255.
            EXPECT_EQ(index == 2 ? 0 : 255, b.a);
        }
    }
}

// The 8-bit, 16-bit and grey-with-alpha files must all give the same 8-bit grey values, so 16-bit
// samples come out as 8-bit ones.
TEST(PngDecoder, GreyVariants)
{
    for (const char* name : {"grey.png", "grey16.png", "grey_alpha.png"}) {
        OwnedImage image;
        ASSERT_EQ(0, Decode(ReadFixture(name), image)) << name;
        const bool withAlpha = std::string(name) == "grey_alpha.png";
        EXPECT_EQ(withAlpha ? 2 : 1, image->format.bytesPerPixel) << name;
        EXPECT_EQ(withAlpha ? 0xff00u : 0xff000000u, image->format.fillerMask) << name;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba p = PixelAt(image, x, y);
                // The grey value expected at (x, y) is x * 50 + y; for example, (2, 3) reads 103
                // in both red and blue.
                EXPECT_EQ(x * 50 + y, p.r) << name;
                EXPECT_EQ(x * 50 + y, p.b) << name;
            }
        }
    }
}

// JPEG is lossy, so colours are checked within 3 levels, or 2 for grey, of the values the flat
// fixtures were made with.
TEST(JpegDecoder, ColourAndGrey)
{
    OwnedImage colour, grey;
    ASSERT_EQ(0, Decode(ReadFixture("flat.jpg"), colour));
    EXPECT_EQ(24, colour->format.bitsPerPixel);
    // The 16-pixel-wide file gives 48 bytes per row, so rows are unpadded.
    EXPECT_EQ(16 * 3, colour->pitch);
    const Rgba p = PixelAt(colour, 15, 7);
    EXPECT_NEAR(200, p.r, 3);
    EXPECT_NEAR(40, p.g, 3);
    EXPECT_NEAR(90, p.b, 3);
    EXPECT_NEAR(90, colour->pixels[0], 3); // blue first
    ASSERT_EQ(0, Decode(ReadFixture("flat_grey.jpg"), grey));
    EXPECT_EQ(1, grey->format.bytesPerPixel);
    EXPECT_EQ(16, grey->pitch);
    // Grey is read back through the green channel.
    EXPECT_NEAR(120, PixelAt(grey, 3, 3).g, 2);
}

TEST(JpegDecoder, CutShortStillDecodesAndFourComponentsAreRefused)
{
    std::vector<uint8_t> file = ReadFixture("flat.jpg");
    file.resize(file.size() - 6); // inside the entropy-coded data, which ends 2 bytes before the file
    OwnedImage cut, cmyk;
    // A file cut short inside its coded data still decodes with success and keeps its full width
    // of 16.
    ASSERT_EQ(0, Decode(file, cut));
    EXPECT_EQ(16, cut->width);
    // A four-component (CMYK) JPEG is refused with -1.
    EXPECT_EQ(-1, Decode(ReadFixture("flat_cmyk.jpg"), cmyk));
}

TEST(PngDecoder, EveryGamePictureDecodes)
{
    int count = 0;
    // Every .png in the source Data folder must decode to 24 bits per pixel.
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("Data"))) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        OwnedImage image;
        EXPECT_EQ(0, Decode(file, image)) << entry.path();
        EXPECT_EQ(24, image->format.bitsPerPixel) << entry.path();
        ++count;
    }
    // Keeps the test from passing with nothing checked when the folder holds no PNG.
    EXPECT_GT(count, 0);
}
