// Helpers of the image tests: the 5 x 4 reference picture, little-endian file
// builders for BMP, TGA and DDS, fixture loading and an owning image.
#pragma once

#include "graphics/image_decode.h"
#include "graphics/pixel_format.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace imagetest {

// Five pixels of 3 bytes make a 15-byte BMP row, so each 24-bit row needs one pad byte.
constexpr int kWidth = 5;
constexpr int kHeight = 4;

struct Rgba {
    int r, g, b, a;
};

// The reference picture (also written by tests/fixtures/graphics/make_fixtures.py).
inline Rgba Reference(int x, int y)
{
    // Every channel stays within 0..255. Red runs 10..170, green 5..185 and blue 3..143, while
    // alpha falls from 255 to 52 at (4, 3). Red depends on x alone, which the mirror test relies
    // on.
    return {x * 40 + 10, y * 60 + 5, (x + y) * 20 + 3, 255 - x * 50 - y};
}

// Appends little-endian values to data. Each call returns the builder so writes can chain, and u8
// keeps only the low 8 bits of its argument.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& u8(unsigned v)
    {
        data.push_back(uint8_t(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    // Copies the characters without the terminating zero.
    Bytes& text(const char* s)
    {
        while (*s) u8(uint8_t(*s++));
        return *this;
    }
    Bytes& append(const std::vector<uint8_t>& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    Bytes& zeros(size_t n)
    {
        // resize value-initialises the new bytes, so they are zero.
        data.resize(data.size() + n);
        return *this;
    }
};

// A BMP with a 40-byte info header; `tables` holds the colour table or the masks.
inline std::vector<uint8_t> BmpFile(int width, int height, int bits, uint32_t compression,
                                    const std::vector<uint8_t>& tables, const std::vector<uint8_t>& pixels)
{
    // Pixel data starts after the 14-byte file header, the 40-byte info header and the tables. The
    // file size field adds the pixel bytes to this offset.
    const uint32_t offset = uint32_t(14 + 40 + tables.size());
    Bytes b;
    b.text("BM").u32(uint32_t(offset + pixels.size())).u32(0).u32(offset);
    // The height is stored as its two's-complement bit pattern, so a negative height yields the
    // top-down form. The plane count is always 1.
    b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(unsigned(bits)).u32(compression);
    // Writes the image size, the two resolution fields, and then zero for both colours used and
    // important colours.
    b.u32(uint32_t(pixels.size())).u32(2835).u32(2835).u32(0).u32(0);
    return b.append(tables).append(pixels).data;
}

// The reference picture as a 24-bit BMP, bottom-up or top-down.
inline std::vector<uint8_t> ReferenceBmp24(bool bottomUp)
{
    Bytes rows;
    for (int row = 0; row < kHeight; ++row) {
        // A bottom-up file stores the last picture row first.
        const int y = bottomUp ? kHeight - 1 - row : row;
        for (int x = 0; x < kWidth; ++x) rows.u8(Reference(x, y).b).u8(Reference(x, y).g).u8(Reference(x, y).r);
        rows.zeros(1); // 15 bytes padded to 16
    }
    return BmpFile(kWidth, bottomUp ? kHeight : -kHeight, 24, 0, {}, rows.data);
}

// Writes the 18-byte TGA header: id length, map type, image type, the colour map fields, a zero
// origin, the size, the bit depth and the descriptor, all little-endian.
inline std::vector<uint8_t> TgaHeader(int idLength, int mapType, int type, int mapFirst, int mapLength, int mapBits,
                                      int width, int height, int bits, int descriptor)
{
    Bytes b;
    b.u8(unsigned(idLength)).u8(unsigned(mapType)).u8(unsigned(type)).u16(unsigned(mapFirst)).u16(unsigned(mapLength));
    b.u8(unsigned(mapBits)).u16(0).u16(0).u16(unsigned(width)).u16(unsigned(height)).u8(unsigned(bits));
    b.u8(unsigned(descriptor));
    return b.data;
}

// The reference picture as a 32-bit TGA, bottom-up (descriptor 8), raw or run-length.
inline std::vector<uint8_t> ReferenceTga32(bool runLength)
{
    Bytes b;
    // Image type 10 is the run-length form of type 2. Each pixel carries 4 bytes, with alpha last.
    b.append(TgaHeader(0, 0, runLength ? 10 : 2, 0, 0, 0, kWidth, kHeight, 32, 8));
    // Starting at y = kHeight - 1 gives the bottom-up order; within a row x still runs left to
    // right.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            // In run-length mode every pixel therefore takes 5 bytes.
            if (runLength) b.u8(0); // a literal packet of one pixel
            const Rgba p = Reference(x, y);
            b.u8(unsigned(p.b)).u8(unsigned(p.g)).u8(unsigned(p.r)).u8(unsigned(p.a));
        }
    }
    return b.data;
}

// Flag bits that DdsSpec callers put in the pixel-format flags word.
constexpr uint32_t kDdsFourCc = 0x4;
constexpr uint32_t kDdsRgb = 0x40;
constexpr uint32_t kDdsAlphaPixels = 0x1;

// Fields of a DDS header. The masks are written in array order into the four mask words of the
// pixel format.
struct DdsSpec {
    uint32_t width, height;
    uint32_t pixelFlags;
    uint32_t fourCc;
    uint32_t bitCount;
    uint32_t masks[4];
    uint32_t mipCount;   // 0: no mipmap flags
    uint32_t pitch;      // 0: no pitch flag
};

// Packs four characters with the first in the lowest byte, so a little-endian write puts them back
// in text order. s must hold at least four characters.
inline uint32_t FourCc(const char* s) { return uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | uint32_t(s[3]) << 24; }

inline std::vector<uint8_t> DdsFile(const DdsSpec& s, const std::vector<uint8_t>& data)
{
    // The base flags 0x1007 are always set. A non-zero mip count adds 0x20000 and a non-zero pitch
    // adds 0x8; the caps word gains 0x400008 only with mipmaps.
    const uint32_t flags = 0x1007 | (s.mipCount ? 0x20000 : 0) | (s.pitch ? 0x8 : 0);
    const uint32_t caps = 0x1000 | (s.mipCount ? 0x400008 : 0);
    Bytes b;
    // Writes the magic and then a 124-byte header: size, flags, height before width, pitch, depth
    // 0, mip count and 44 reserved bytes. The 32-byte pixel format and the caps with 16 trailing
    // zero bytes follow, so data starts at offset 128.
    b.text("DDS ").u32(124).u32(flags).u32(s.height).u32(s.width).u32(s.pitch).u32(0).u32(s.mipCount).zeros(44);
    b.u32(32).u32(s.pixelFlags).u32(s.fourCc).u32(s.bitCount);
    for (uint32_t m : s.masks) b.u32(m);
    b.u32(caps).zeros(16);
    return b.append(data).data;
}

inline std::vector<uint8_t> ReadFixture(const std::string& name)
{
    // Reads the whole fixture as bytes; a file that cannot be opened gives an empty vector.
    std::ifstream in(SourcePath("tests/fixtures/graphics", name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// An image released when it goes out of scope.
struct OwnedImage {
    // Zero-initialised, so pixels stays null until a decode fills it, which the failure tests
    // check.
    PixelImage image{};
    OwnedImage() = default;
    // Copying is disabled, so each image is released exactly once, by the destructor.
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;
    ~OwnedImage() { ReleasePixelImage(&image); }
    PixelImage* operator->() { return &image; }
    PixelImage* get() { return &image; }
};

inline int Decode(const std::vector<uint8_t>& file, OwnedImage& out, int mirror = 0)
{
    return DecodeImageMemory(file.data(), file.size(), mirror, out.get());
}

inline Rgba PixelAt(OwnedImage& image, int x, int y)
{
    // Starts at -1, so a failed read shows -1 in every channel beside the reported coordinates.
    Rgba p{-1, -1, -1, -1};
    EXPECT_EQ(0, ReadImagePixel(image.get(), x, y, &p.r, &p.g, &p.b, &p.a)) << x << "," << y;
    return p;
}

// Every pixel's colour (and alpha, when `withAlpha`) equals the reference picture's.
inline void ExpectReference(OwnedImage& image, bool withAlpha)
{
    // A failing ASSERT returns from this helper only; the calling test continues after the
    // mismatch is reported.
    ASSERT_EQ(kWidth, image->width);
    ASSERT_EQ(kHeight, image->height);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = PixelAt(image, x, y), e = Reference(x, y);
            EXPECT_EQ(e.r, p.r) << x << "," << y;
            EXPECT_EQ(e.g, p.g) << x << "," << y;
            EXPECT_EQ(e.b, p.b) << x << "," << y;
            if (withAlpha) {
                EXPECT_EQ(e.a, p.a) << x << "," << y;
            }
        }
    }
}

} // namespace imagetest
