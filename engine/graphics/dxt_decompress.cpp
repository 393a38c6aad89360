// DXT1..DXT5 block decompression into ARGB8 pixels (4 x 4 blocks; DXT2 and DXT4 hold
// premultiplied colour, which is divided back by alpha).
#include "core/little_endian.h"
#include "core/tracked_memory.h"
#include "graphics/pixel_format.h"

#include <algorithm>
#include <cstdint>

namespace {

// The byte order b, g, r, a matches the order DecompressImage writes into each ARGB8 pixel.
struct Texel {
    uint8_t b, g, r, a;
};

// Splits a 5:6:5 endpoint into blue in the low five bits, green in the middle six and red in the
// top five, with alpha opaque.
void ExpandEndPoint(uint32_t c, Texel* out)
{
    *out = {uint8_t(ResizeChannel(c & 0x1f, 5, 8)), uint8_t(ResizeChannel(c >> 5 & 0x3f, 6, 8)),
            uint8_t(ResizeChannel(c >> 11 & 0x1f, 5, 8)), 255};
}

// A weighted average that truncates: Mix(255, 0, 2, 1) is 170.
uint8_t Mix(int a, int b, int wa, int wb) { return uint8_t((a * wa + b * wb) / (wa + wb)); }

// The 16 colours of a colour block; DXT1's three-colour mode makes the fourth
// colour transparent black.
void DecodeColours(const unsigned char* block, bool threeColourAllowed, Texel out[16])
{
    const uint32_t c0 = ReadLe16(block), c1 = ReadLe16(block + 2);
    Texel palette[4];
    ExpandEndPoint(c0, &palette[0]);
    ExpandEndPoint(c1, &palette[1]);
    const Texel& p0 = palette[0];
    const Texel& p1 = palette[1];
    // Comparing the raw 16-bit endpoints picks the mode; blocks of DXT2 to DXT5 always take the
    // four-colour mode.
    if (c0 > c1 || !threeColourAllowed) {
        palette[2] = {Mix(p0.b, p1.b, 2, 1), Mix(p0.g, p1.g, 2, 1), Mix(p0.r, p1.r, 2, 1), 255};
        palette[3] = {Mix(p0.b, p1.b, 1, 2), Mix(p0.g, p1.g, 1, 2), Mix(p0.r, p1.r, 1, 2), 255};
    } else {
        palette[2] = {Mix(p0.b, p1.b, 1, 1), Mix(p0.g, p1.g, 1, 1), Mix(p0.r, p1.r, 1, 1), 255};
        palette[3] = {0, 0, 0, 0};
    }
    const uint32_t indices = ReadLe32(block + 4);
    // There are two index bits per texel, with texel 0 in the lowest bits and the texels in row
    // order.
    for (int i = 0; i < 16; ++i) out[i] = palette[indices >> (2 * i) & 3];
}

void DecodeExplicitAlpha(const unsigned char* block, Texel out[16])
{
    // There are four bits per texel, low nibble first; multiplying by 17 maps 0..15 onto 0..255,
    // since 15 * 17 = 255.
    for (int i = 0; i < 16; ++i) out[i].a = uint8_t((block[i / 2] >> (4 * (i & 1)) & 0xf) * 17);
}

void DecodeInterpolatedAlpha(const unsigned char* block, Texel out[16])
{
    const int a0 = block[0], a1 = block[1];
    uint8_t alphas[8] = {uint8_t(a0), uint8_t(a1)};
    // When a0 > a1, six values lie between the endpoints: with a0 = 255 and a1 = 0, alphas[2] is 6
    // * 255 / 7 = 218. Otherwise four values lie between them and the last two are fixed at 0 and
    // 255.
    if (a0 > a1) {
        for (int i = 2; i < 8; ++i) alphas[i] = uint8_t(((8 - i) * a0 + (i - 1) * a1) / 7);
    } else {
        for (int i = 2; i < 6; ++i) alphas[i] = uint8_t(((6 - i) * a0 + (i - 1) * a1) / 5);
        alphas[6] = 0;
        alphas[7] = 255;
    }
    uint64_t bits = 0;
    // Sixteen 3-bit indices fill the six bytes that follow the two endpoints.
    for (int i = 0; i < 6; ++i) bits |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) out[i].a = alphas[bits >> (3 * i) & 7];
}

// Premultiplied colour back to straight colour; a transparent texel keeps its colour.
void Unpremultiply(Texel out[16])
{
    for (int i = 0; i < 16; ++i) {
        Texel& t = out[i];
        if (t.a == 0) continue;
        // For example, colour 64 at alpha 128 becomes 127; the min caps a colour stored above its
        // alpha.
        t.r = uint8_t(std::min(255, t.r * 255 / t.a));
        t.g = uint8_t(std::min(255, t.g * 255 / t.a));
        t.b = uint8_t(std::min(255, t.b * 255 / t.a));
    }
}

void DecodeBlock(uint32_t dxtType, const unsigned char* block, Texel out[16])
{
    if (dxtType == 1) {
        DecodeColours(block, true, out);
        return;
    }
    // In DXT2 to DXT5, the eight alpha bytes come first and the colour block follows them.
    DecodeColours(block + 8, false, out);
    if (dxtType <= 3) DecodeExplicitAlpha(block, out);
    else DecodeInterpolatedAlpha(block, out);
    if (dxtType == 2 || dxtType == 4) Unpremultiply(out);
}

} // namespace

// Replaces a DXT image with its ARGB8 decode. A non-DXT image returns 0 untouched. A type above 5,
// no pixels, a non-positive size or a failed allocation returns -1 with the image unchanged.
// Blocks are read one after another in row order, blocksWide by blocksHigh of them.
int DecompressImage(PixelImage* image)
{
    const uint32_t dxtType = image->format.dxtType;
    if (dxtType == 0) return 0;
    if (dxtType > 5 || image->pixels == nullptr || image->width <= 0 || image->height <= 0) return -1;
    const long long pitch = (long long)image->width * 4;
    unsigned char* pixels = AllocatePixelBlock(pitch, image->height, 0);
    if (pixels == nullptr) return -1;
    const int blockBytes = dxtType == 1 ? 8 : 16;
    // Partial blocks at the right and bottom edges are decoded whole. A 6-pixel-wide image takes
    // two blocks across, and its columns 6 and 7 are skipped below.
    const int blocksWide = (image->width + 3) / 4, blocksHigh = (image->height + 3) / 4;
    const unsigned char* block = image->pixels;
    Texel texels[16];
    for (int by = 0; by < blocksHigh; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx, block += blockBytes) {
            DecodeBlock(dxtType, block, texels);
            for (int i = 0; i < 16; ++i) {
                const int x = bx * 4 + (i & 3), y = by * 4 + i / 4;
                if (x >= image->width || y >= image->height) continue;
                unsigned char* p = pixels + y * pitch + x * 4;
                p[0] = texels[i].b;
                p[1] = texels[i].g;
                p[2] = texels[i].r;
                p[3] = texels[i].a;
            }
        }
    }
    TrackedFree(image->pixels);
    CreateArgb8Format(&image->format);
    image->pixels = pixels;
    image->pitch = int(pitch);
    // Only the top level is decoded, so any further mip levels are dropped.
    image->mipCount = 0;
    return 0;
}
