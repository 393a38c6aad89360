// Pixel layouts, colour codes, single-pixel access and the converting copy.
#include <korvex/graphics.h>
#include "graphics/pixel_format.h"
#include "image_test_support.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// An image of the given surface layout, zero-filled.
void MakeImage(OwnedImage& out, const PixelFormat& format, int width, int height)
{
    // The pitch is width times bytes per pixel with no padding, so the tests below can index
    // pixels directly.
    out->format = format;
    out->width = width;
    out->height = height;
    out->pitch = width * format.bytesPerPixel;
    out->pixels = AllocatePixelBlock(out->pitch, height, 1);
    // A failing ASSERT leaves only this helper, and the caller then runs on with null pixels.
    ASSERT_NE(nullptr, out->pixels);
}

class ColorCodeTest : public testing::Test {
protected:
    // The screen depth is shared state. Resetting it to 32 keeps a 16-bit case from reaching later
    // tests.
    void TearDown() override { SetScreenColorBits(32); }
};

} // namespace

TEST_F(ColorCodeTest, FollowsTheScreenDepth)
{
    struct Case {
        int bits, r, g, b;
        uint32_t code;
    } cases[] = {
        {16, 255, 255, 255, 0xffff}, {16, 0, 0, 0, 0},          {16, 255, 0, 0, 0xf800},
        {32, 255, 255, 255, 0xffffffff}, {32, 0, 0, 0, 0xff000000}, {32, 0x12, 0x34, 0x56, 0xff123456},
    };
    // At 16 bits the code is R5G6B5, so red alone is 0xf800. At 32 bits every case here has a top
    // byte of 0xff, even black.
    for (const Case& c : cases) {
        SetScreenColorBits(c.bits);
        EXPECT_EQ(c.code, GetColorCode(c.r, c.g, c.b)) << c.bits << " " << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(ColorCodeTest, SplitScalesNarrowChannelsBack)
{
    SetScreenColorBits(16);
    int r, g, b;
    // The expected values match narrowing by dropping low bits and widening by scaling. Green 128
    // becomes 6-bit 32, and 32 * 255 / 63 = 129.5 is kept as 129. Blue 8 becomes 1 and comes back
    // as 8, while red 255 stays 255.
    SplitColorCode(GetColorCode(255, 128, 8), &r, &g, &b);
    EXPECT_EQ(255, r);
    EXPECT_EQ(129, g);
    EXPECT_EQ(8, b);
    SetScreenColorBits(32);
    SplitColorCode(GetColorCode(1, 2, 3), &r, &g, &b);
    EXPECT_EQ(1, r);
    EXPECT_EQ(2, g);
    EXPECT_EQ(3, b);
}

TEST(PixelFormat, SurfaceTable)
{
    // A4R4G4B4 keeps 4 alpha bits at the top, at shift 12, and has no unused bits.
    const PixelFormat* f = FormatForSurface(D3DFMT_A4R4G4B4);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(16, f->bitsPerPixel);
    EXPECT_EQ(2, f->bytesPerPixel);
    EXPECT_EQ(4, f->alphaWidth);
    EXPECT_EQ(12, f->alphaShift);
    EXPECT_EQ(0u, f->fillerMask);
    // X8R8G8B8 has no alpha, and its top byte is filler.
    const PixelFormat* x = FormatForSurface(D3DFMT_X8R8G8B8);
    ASSERT_NE(nullptr, x);
    EXPECT_EQ(0xff000000u, x->fillerMask);
    EXPECT_EQ(24, x->fillerShift);
    EXPECT_EQ(8, x->fillerWidth);
    EXPECT_EQ(FormatForSurface(D3DFMT_R5G6B5), FormatForSurface(D3DFMT_R5G6B5)); // built once
    // A float format is found in the table, while A2R10G10B10 and an unknown code both give null.
    EXPECT_NE(nullptr, FormatForSurface(D3DFMT_A32B32G32R32F));
    EXPECT_EQ(nullptr, FormatForSurface(D3DFMT_A2R10G10B10));
    EXPECT_EQ(nullptr, FormatForSurface(999));
}

TEST(PixelFormat, CreateRefusesMasksThatAreNotOneRun)
{
    struct Case {
        int bits;
        uint32_t r, g, b, a;
        int result;
    } cases[] = {
        {16, 0xf800, 0x7e0, 0x1f, 0, 0},         {32, 0x3ff, 0xffc00, 0x3ff00000, 0xc0000000, 0},
        {32, 0x00ff00ff, 0xff00, 0, 0, -1},       {16, 0xff00, 0x0ff0, 0xf, 0, -1}, // split, overlapping
        {16, 0x1f0000, 0x7e0, 0x1f, 0, -1},       {7, 0x70, 0xc, 0x3, 0, -1},       // outside, bad depth
        {32, 0xffffffff, 0, 0, 0, 0},
    };
    // Each mask must be one unbroken run of bits. No two masks may overlap, all must fit the
    // depth, and 7 is refused as a depth. A single 32-bit mask covering every bit is allowed.
    for (const Case& c : cases) {
        PixelFormat f{};
        EXPECT_EQ(c.result, CreatePixelFormat(&f, c.bits, c.r, c.g, c.b, c.a)) << std::hex << c.r << " " << c.g;
    }
    PixelFormat f{};
    // Red, green and blue fill the low 24 bits, so the top byte becomes filler.
    ASSERT_EQ(0, CreatePixelFormat(&f, 32, 0xff0000, 0xff00, 0xff, 0));
    EXPECT_EQ(0xff000000u, f.fillerMask);
    f.alphaMask = 0xff000000;
    f.alphaWidth = 8;
    f.alphaShift = 24;
    // The filler is derived from the masks as the bits no channel covers. After the alpha fields
    // are edited by hand it must be recomputed, and here it drops to 0.
    RecomputeFillerMask(&f);
    EXPECT_EQ(0u, f.fillerMask);
}

TEST(PixelFormat, PackAndSplit)
{
    const PixelFormat* rgb565 = FormatForSurface(D3DFMT_R5G6B5);
    // Narrowing drops low bits, so green 3 and blue 7 become 0 in 6 and 5 bits.
    EXPECT_EQ(0xf800u, MakePixelValue(rgb565, 255, 3, 7, 0));
    const PixelFormat* a1 = FormatForSurface(D3DFMT_A1R5G5B5);
    // Alpha 200 keeps its top bit, set at 0x8000, and blue 255 fills the low 5 bits.
    EXPECT_EQ(0x801fu, MakePixelValue(a1, 0, 0, 255, 200));
    // 10-bit channels are widened to their width.
    const PixelFormat* wide = FormatForSurface(D3DFMT_A2B10G10R10);
    // Red 255 gains two zero low bits and becomes 0x3fc. Alpha 255 narrows to 3 in the top two
    // bits.
    EXPECT_EQ(0x3fcu | 0xc0000000u, MakePixelValue(wide, 255, 0, 0, 255));
    int r, g, b, a;
    // 10-bit red 0x3ff reads back as 8-bit 255. No alpha bits are set, so alpha is 0.
    SplitPixelValue(wide, 0x3ff, &r, &g, &b, &a);
    EXPECT_EQ(255, r);
    EXPECT_EQ(0, a);
    SplitPixelValue(FormatForSurface(D3DFMT_X8R8G8B8), 0xff102030, &r, &g, &b, &a);
    EXPECT_EQ(0x10, r);
    EXPECT_EQ(0x20, g);
    EXPECT_EQ(0x30, b);
    EXPECT_EQ(0, a); // no alpha channel
    // These values match scaling by the ratio of full values, rounded down. For example, 16 * 255
    // / 31 = 131.6 gives 131, and 255 * 3 / 255 = 3.
    EXPECT_EQ(255u, ResizeChannel(31, 5, 8));
    EXPECT_EQ(131u, ResizeChannel(16, 5, 8));
    EXPECT_EQ(3u, ResizeChannel(0xff, 8, 2));
}

TEST(PixelFormat, NearestPaletteEntryPrefersTheLowerIndex)
{
    PixelFormat f{};
    CreatePaletteFormat(&f);
    const uint8_t entries[3][4] = {{0, 0, 100, 0}, {0, 0, 120, 0}, {0, 0, 110, 0}}; // red 100, 120, 110
    // The three entries fill slots 1 to 3, and byte 2 of each entry is red.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) f.palette[i + 1][k] = entries[i][k];
    // Only red differs, so nearness is the red distance. 104 is 4 from entry 1 and 6 from entry 3,
    // and 109 is 1 from entry 3.
    EXPECT_EQ(1u, MakePixelValue(&f, 104, 0, 0, 0));
    EXPECT_EQ(1u, MakePixelValue(&f, 105, 0, 0, 0)); // 1 and 3 are equally near
    EXPECT_EQ(3u, MakePixelValue(&f, 109, 0, 0, 0));
}

TEST(PixelFormat, PixelAccessAndMirror)
{
    PixelFormat full{};
    CreateFullColorFormat(&full);
    OwnedImage image;
    // Full colour takes 3 bytes per pixel, so this 3 x 2 image has a pitch of 9.
    MakeImage(image, full, 3, 2);
    for (int x = 0; x < 3; ++x) ASSERT_EQ(0, WriteImagePixel(image.get(), x, 1, x * 10, x * 20, x * 30, 0));
    // x = 3 is one past the last column and y = -1 lies above the image, so both are refused.
    EXPECT_EQ(-1, WriteImagePixel(image.get(), 3, 0, 1, 1, 1, 0));
    EXPECT_EQ(-1, ReadImagePixel(image.get(), 0, -1, nullptr, nullptr, nullptr, nullptr));
    // Row 1 starts at byte 9 and column 2 at byte 6 within it. Byte 2 of that pixel holds red,
    // which is 20 for x = 2.
    EXPECT_EQ(20, image->pixels[9 + 6 + 2]); // row 1, column 2: blue, green, red
    // Mirroring swaps columns 0 and 2. Column 0 of row 1 now holds red 20 and blue 60, and column
    // 2 holds the zero pixel.
    ASSERT_EQ(0, MirrorImage(image.get()));
    EXPECT_EQ(20, PixelAt(image, 0, 1).r); // 3-byte pixels stay whole
    EXPECT_EQ(60, PixelAt(image, 0, 1).b);
    EXPECT_EQ(0, PixelAt(image, 2, 1).g);
    OwnedImage empty;
    // An image with no pixels cannot be mirrored.
    EXPECT_EQ(-1, MirrorImage(empty.get()));
}

TEST(ConvertPixels, NoAlphaIntoA4R4G4B4)
{
    PixelFormat full{};
    CreateFullColorFormat(&full);
    OwnedImage source, destination;
    MakeImage(source, full, 2, 1);
    WriteImagePixel(source.get(), 0, 0, 0, 0, 0, 0);
    WriteImagePixel(source.get(), 1, 0, 0xff, 0x80, 0x10, 0);
    MakeImage(destination, *FormatForSurface(D3DFMT_A4R4G4B4), 2, 1);

    // The source has no alpha, so each destination pixel gets full alpha 0xf. Black becomes
    // 0xf000, and 0xff, 0x80, 0x10 keep the top nibbles f, 8, 1, giving 0xff81; the bytes are read
    // back little-endian.
    ASSERT_EQ(0, ConvertPixels(source.get(), 0, 0, 2, 1, destination.get(), 0, 0, nullptr));
    EXPECT_EQ(0xf000, destination->pixels[0] | destination->pixels[1] << 8);
    EXPECT_EQ(0xff81, destination->pixels[2] | destination->pixels[3] << 8);

    // kKeyAlpha with key 0 gives the black pixel alpha 0, making it 0x0000, while the other pixel
    // is unchanged.
    const ConvertOptions keyed{kKeyAlpha, 0x000000, nullptr, 0};
    ASSERT_EQ(0, ConvertPixels(source.get(), 0, 0, 2, 1, destination.get(), 0, 0, &keyed));
    EXPECT_EQ(0x0000, destination->pixels[0] | destination->pixels[1] << 8);
    EXPECT_EQ(0xff81, destination->pixels[2] | destination->pixels[3] << 8);
}

TEST(ConvertPixels, ClipsWidensAndTakesAlphaFromAnImage)
{
    OwnedImage source, alpha, destination;
    MakeImage(source, *FormatForSurface(D3DFMT_X1R5G5B5), 2, 2);
    WriteImagePixel(source.get(), 1, 1, 0x80, 0xff, 0, 0); // 5-bit values 16, 31, 0
    PixelFormat grey{};
    CreateGreyFormat(&grey);
    MakeImage(alpha, grey, 2, 2);
    // The grey image holds one byte per pixel, so index 1 * 2 + 1 is pixel (1, 1).
    alpha->pixels[1 * 2 + 1] = 0x42;
    PixelFormat argb{};
    CreateArgb8Format(&argb);
    MakeImage(destination, argb, 2, 2);

    // Asked for 2 x 2 from (1, 1) into (1, 1): only one pixel is left after clipping.
    const ConvertOptions options{kKeyNone, 0, alpha.get(), 0};
    // Widening follows the same scaling as ResizeChannel: red 16 gives 131 and green 31 gives 255.
    // Alpha comes from the grey image, not from the source.
    ASSERT_EQ(0, ConvertPixels(source.get(), 1, 1, 2, 2, destination.get(), 1, 1, &options));
    const Rgba p = PixelAt(destination, 1, 1);
    EXPECT_EQ(131, p.r);
    EXPECT_EQ(255, p.g);
    EXPECT_EQ(0, p.b);
    EXPECT_EQ(0x42, p.a);
    EXPECT_EQ(0, PixelAt(destination, 0, 0).a); // untouched
    // A source rectangle wholly outside the image still returns 0.
    EXPECT_EQ(0, ConvertPixels(source.get(), 5, 5, 2, 2, destination.get(), 0, 0, nullptr));
}

TEST(ConvertPixels, SkipKeyLeavesKeyedPixelsUntouched)
{
    PixelFormat argb{};
    CreateArgb8Format(&argb);
    OwnedImage source, destination;
    MakeImage(source, argb, 2, 1);
    WriteImagePixel(source.get(), 0, 0, 0x11, 0x22, 0x33, 0x80); // the key, whatever its alpha
    WriteImagePixel(source.get(), 1, 0, 0x44, 0x55, 0x66, 0xff);
    for (int sameLayout = 0; sameLayout < 2; ++sameLayout) {
        OwnedImage target;
        MakeImage(target, sameLayout ? argb : *FormatForSurface(D3DFMT_X8R8G8B8), 2, 1);
        // Pre-filled with 0x77, so an untouched pixel can be seen.
        std::fill(target->pixels, target->pixels + 8, 0x77);
        const ConvertOptions skip{kKeySkip, 0x112233, nullptr, 0};
        // The skip is checked with a target of a different layout and with one of the same layout.
        ASSERT_EQ(0, ConvertPixels(source.get(), 0, 0, 2, 1, target.get(), 0, 0, &skip));
        EXPECT_EQ(0x77, target->pixels[0]) << sameLayout;
        // Byte 4 is the first byte of pixel 1, which is its blue, 0x66.
        EXPECT_EQ(0x66, target->pixels[4]) << sameLayout;
    }
}

TEST(ConvertPixels, Dithering)
{
    // 8-bit red 0x84 into 5 bits keeps 16 and drops 4 of 8.
    PixelFormat argb{};
    CreateArgb8Format(&argb);
    OwnedImage source;
    MakeImage(source, argb, 4, 1);
    for (int x = 0; x < 4; ++x) WriteImagePixel(source.get(), x, 0, 0x84, 0, 0, 255);
    const int ordered[4] = {17, 16, 17, 16}; // thresholds 0, 4, 1, 5 (t x 8 / 16)
    const int carry[4] = {16, 17, 16, 17};   // running sums 4, 8 -> 0, 4, 8 -> 0
    for (int mode = 1; mode <= 2; ++mode) {
        OwnedImage destination;
        MakeImage(destination, *FormatForSurface(D3DFMT_R5G6B5), 4, 1);
        const ConvertOptions options{kKeyNone, 0, nullptr, mode};
        ASSERT_EQ(0, ConvertPixels(source.get(), 0, 0, 4, 1, destination.get(), 0, 0, &options));
        for (int x = 0; x < 4; ++x) {
            // The 16-bit value is little-endian, so its high byte holds red in its top 5 bits.
            const int red = destination->pixels[2 * x + 1] >> 3;
            EXPECT_EQ(mode == 1 ? ordered[x] : carry[x], red) << "mode " << mode << " x " << x;
        }
    }
}
