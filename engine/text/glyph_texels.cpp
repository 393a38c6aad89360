// A glyph's coverage turned into cache texels: white texels whose alpha is the
// coverage, and for edged fonts the outline made by dilating the glyph with a brush
// of the edge size into the right plane of the base image.
#include "text/fonts.h"

#include <cstring>
#include <string_view>

namespace {

// The coverage level of a fully covered pixel. Alpha-test fonts store 16 for any pixel with
// coverage.
constexpr int kFullLevel = 16;

struct Offset {
    int dx, dy;
};

// The disc-shaped brushes of edge sizes 2, 3 and 4, rows top to bottom.
constexpr std::string_view kBrush2[] = {".###.", "#####", "#####", "#####", ".###."};
// Each row is 2 × size + 1 characters wide, centred on the pixel being dilated.
constexpr std::string_view kBrush3[] = {"...#...", ".#####.", ".#####.", "#######", ".#####.", ".#####.", "...#..."};
constexpr std::string_view kBrush4[] = {"..#####..", ".#######.", "#########", "#########", "#########",
                                        "#########", "#########", ".#######.", "..#####.."};

std::vector<Offset> BrushOffsets(int edgeSize)
{
    std::vector<Offset> offsets;
    // Edge size 1 uses the four direct neighbours. Sizes 2 to 4 use the disc masks, and anything
    // larger uses the full square.
    if (edgeSize == 1) return {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    const std::string_view* rows = edgeSize == 2 ? kBrush2 : edgeSize == 3 ? kBrush3 : edgeSize == 4 ? kBrush4 : nullptr;
    for (int dy = -edgeSize; dy <= edgeSize; ++dy)
        for (int dx = -edgeSize; dx <= edgeSize; ++dx)
            if (rows == nullptr || rows[dy + edgeSize][size_t(dx + edgeSize)] == '#') offsets.push_back({dx, dy});
    return offsets;
}

uint32_t WhiteTexel(const PixelFormat& format, uint32_t alpha)
{
    // The alpha is shifted into place and masked, so bits above the alpha field are dropped. All
    // colour bits are set.
    return format.redMask | format.greenMask | format.blueMask | ((alpha << format.alphaShift) & format.alphaMask);
}

// Level 0 is white with alpha 0; level L is white with alpha L * 2^(alpha bits - 4) - 1.
uint32_t GreyTexel(const PixelFormat& format, int level)
{
    // Level 0 is handled apart because 0 shifted, minus 1, would set every alpha bit. Example with
    // 4 alpha bits: level 16 gives 15 (opaque) and level 8 gives 7.
    if (level == 0) return WhiteTexel(format, 0);
    return WhiteTexel(format, (uint32_t(level) << (format.alphaWidth - 4)) - 1);
}

uint32_t SolidTexel(const PixelFormat& format, int level)
{
    // Level 0 is an all-zero texel, colour included. Any other level is opaque white.
    return level == 0 ? 0 : WhiteTexel(format, format.alphaMask >> format.alphaShift);
}

void PutTexel(PixelImage* image, int x, int y, uint32_t value)
{
    const int bytes = image->format.bytesPerPixel;
    // Writes the first bytesPerPixel bytes of the value at the texel's address.
    std::memcpy(image->pixels + size_t(y) * size_t(image->pitch) + size_t(x) * size_t(bytes), &value, size_t(bytes));
}

// Every covered pixel marks the pixels under the brush centred on it; grey marks
// accumulate as coverage does.
void Dilate(const std::vector<uint8_t>& glyph, std::vector<uint8_t>* edge, int width, int height, int edgeSize)
{
    // The area passed in is padded by the edge size on every side, so a brush centred on any glyph
    // pixel stays inside it. The bounds check covers the square brushes larger than 4.
    const std::vector<Offset> brush = BrushOffsets(edgeSize);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int level = glyph[size_t(y * width + x)];
            if (level == 0) continue;
            for (const Offset& offset : brush) {
                const int px = x + offset.dx, py = y + offset.dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                uint8_t& mark = (*edge)[size_t(py * width + px)];
                // Marks combine as 1 − (1 − a)(1 − b) in sixteenths. Example: an empty mark under
                // level 8 gives (256 − 128) >> 4 = 8, and a mark of 8 under level 8 gives (256 −
                // 64) >> 4 = 12.
                mark = uint8_t((256 - (kFullLevel - mark) * (kFullLevel - level)) >> 4);
            }
        }
}

} // namespace

void ClearCell(FontData* font, int x, int y)
{
    PixelImage& image = font->baseImage;
    const size_t bytes = image.format.bytesPerPixel;
    const int planes = (font->fontType & kFontTypeEdge) != 0 ? 2 : 1;
    // Clears a cellSize square at the cell's position in each plane, so no texels of the evicted
    // glyph remain.
    for (int plane = 0; plane < planes; ++plane)
        for (int row = 0; row < font->cellSize; ++row) {
            const size_t left = size_t(x + plane * font->textureWidth) * bytes;
            std::memset(image.pixels + size_t(y + row) * size_t(image.pitch) + left, 0, size_t(font->cellSize) * bytes);
        }
}

void WriteGlyphTexels(FontData* font, const PlatformGlyph& glyph, int x, int y, int width, int height)
{
    const bool edged = (font->fontType & kFontTypeEdge) != 0;
    const bool grey = (font->fontType & kFontTypeAntialias) != 0;
    const int e = edged ? font->edgeSize : 0;
    // The glyph is placed e texels in from the cell's corner. RenderGlyph has cut width and height
    // to cellSize − 2e, so the padded area fits the cell. Example: a 10 by 12 glyph with edge 2
    // fills 14 by 16.
    const int areaWidth = width + 2 * e, areaHeight = height + 2 * e;
    std::vector<uint8_t> levels(size_t(areaWidth * areaHeight), 0);
    for (int gy = 0; gy < height; ++gy)
        for (int gx = 0; gx < width; ++gx) {
            // The stride is glyph.width, since the width may have been cut below it.
            const uint8_t coverage = glyph.coverage[size_t(gy * glyph.width + gx)];
            levels[size_t((gy + e) * areaWidth + gx + e)] = grey ? coverage : uint8_t(coverage != 0 ? kFullLevel : 0);
        }
    std::vector<uint8_t> edge;
    if (edged) {
        edge.assign(levels.size(), 0);
        Dilate(levels, &edge, areaWidth, areaHeight, e);
    }
    const PixelFormat& format = font->cacheFormat;
    // Chosen once for the whole cell: grey levels for anti-aliased fonts, opaque-or-nothing
    // otherwise.
    auto texel = grey ? GreyTexel : SolidTexel;
    for (int py = 0; py < areaHeight; ++py)
        for (int px = 0; px < areaWidth; ++px) {
            const size_t at = size_t(py * areaWidth + px);
            PutTexel(&font->baseImage, x + px, y + py, texel(format, levels[at]));
            // The edge texel goes at the same spot in the right plane, one texture width further
            // on.
            if (edged) PutTexel(&font->baseImage, x + font->textureWidth + px, y + py, texel(format, edge[at]));
        }
}
