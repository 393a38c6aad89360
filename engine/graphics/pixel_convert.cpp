// The converting copy between images of any two layouts: a byte-copy fast path for
// identical layouts (optionally skipping key-coloured pixels) and a general per-pixel
// path with colour keying, an alpha image, channel resizing and dithering.
#include "graphics/pixel_access.h"
#include "graphics/pixel_format.h"

#include <algorithm>
#include <cstring>

namespace {

// 4x4 ordered-dither thresholds from 0 to 15, indexed by destination y & 3 and x & 3.
constexpr int kOrderedThresholds[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// One rectangle of equal size placed in both images: where it starts in the source and where it
// starts in the destination.
struct Area {
    int sourceX, sourceY, destX, destY, width, height;
};

// Clips the rectangle to both images; false when nothing is left.
bool ClipArea(const PixelImage& source, const PixelImage& destination, Area* area)
{
    // 64-bit arithmetic keeps negative starts and the sums in the edge limits from overflowing
    // int.
    long long sx = area->sourceX, sy = area->sourceY, dx = area->destX, dy = area->destY;
    long long w = area->width, h = area->height;
    // A negative start shortens the length and moves the other image's start forward by the same
    // amount. Example: sourceX -3, destX 10 and width 20 become 0, 13 and 17.
    auto clipStart = [](long long& start, long long& other, long long& length) {
        if (start < 0) {
            length += start;
            other -= start;
            start = 0;
        }
    };
    clipStart(sx, dx, w);
    clipStart(sy, dy, h);
    // The destination starts are clipped after the source starts, so a negative destination start
    // pushes the source start forward too.
    clipStart(dx, sx, w);
    clipStart(dy, sy, h);
    // The right and bottom edges are then limited by both images at once.
    w = std::min({w, source.width - sx, destination.width - dx});
    h = std::min({h, source.height - sy, destination.height - dy});
    if (w <= 0 || h <= 0) return false;
    *area = {int(sx), int(sy), int(dx), int(dy), int(w), int(h)};
    return true;
}

bool SameLayout(const PixelFormat& a, const PixelFormat& b)
{
    return a.bitsPerPixel == b.bitsPerPixel && a.redMask == b.redMask && a.greenMask == b.greenMask &&
           a.blueMask == b.blueMask && a.alphaMask == b.alphaMask;
}

uint32_t ColourMasks(const PixelFormat& format)
{
    return format.redMask | format.greenMask | format.blueMask;
}

// The key as the source holds it: a palette index for palette sources, otherwise the
// packed value limited to the colour channels.
uint32_t KeyValue(const PixelFormat& source, uint32_t keyColor)
{
    // The key is taken as 0xRRGGBB with alpha 0; for a palette source MakePixelValue returns the
    // nearest palette index.
    const uint32_t value =
        MakePixelValue(&source, int(keyColor >> 16 & 0xff), int(keyColor >> 8 & 0xff), int(keyColor & 0xff), 0);
    return IsPaletteFormat(source) ? value : value & ColourMasks(source);
}

void CopyRows(const PixelImage& source, PixelImage* destination, const Area& a, bool skipKey, uint32_t key)
{
    const int bytes = source.format.bytesPerPixel;
    // Palette indices compare as whole bytes, while direct layouts ignore alpha and filler bits;
    // KeyValue masks the key the same way, so the two match.
    const uint32_t compareMask = IsPaletteFormat(source.format) ? 0xffu : ColourMasks(source.format);
    for (int row = 0; row < a.height; ++row) {
        const unsigned char* from = PixelAddress(&source, a.sourceX, a.sourceY + row);
        unsigned char* to = PixelAddress(destination, a.destX, a.destY + row);
        if (!skipKey) {
            // Rows are addressed one by one through PixelAddress, so padding beyond each row in
            // the pitch is never touched.
            std::memcpy(to, from, size_t(a.width) * bytes);
            continue;
        }
        for (int x = 0; x < a.width; ++x, from += bytes, to += bytes) {
            // Pixels equal to the key are not written, and the destination keeps what it held
            // there.
            if ((LoadPixelValue(from, bytes) & compareMask) != key) std::memcpy(to, from, bytes);
        }
    }
}

// `mask` and `shift` locate the field in the source value, or in the palette entry for palette
// sources. The widths are bit counts, and `toShift` is the field's place in the destination.
struct Channel {
    uint32_t mask;
    int shift;
    int fromWidth;
    int toWidth;
    int toShift;
    uint32_t carry; // running sum of dropped bits (carry dithering)
};

Channel MakeChannel(uint32_t mask, int shift, int fromWidth, int toWidth, int toShift)
{
    return {mask, shift, fromWidth, toWidth, toShift, 0};
}

// Brings one value from the source width to the destination width, dithered.
uint32_t ResizeDithered(Channel& c, uint32_t value, int ditherMode, int x, int y)
{
    // Truncates through ResizeChannel, then dithering may add one. Ordered mode 1 compares the
    // dropped bits with a threshold scaled to their range: going from 8 to 5 bits, range is 8; low
    // bits 5 against threshold 4 (4 * 8 / 16 = 2) round up. Any other nonzero mode accumulates
    // dropped bits in `carry` and rounds up each time the sum reaches the range. The carry runs on
    // across pixels and rows for the whole copy.
    uint32_t out = ResizeChannel(value, c.fromWidth, c.toWidth);
    const int dropped = c.fromWidth - c.toWidth;
    // Widening, equal widths and absent destination channels are never dithered.
    if (ditherMode == 0 || dropped <= 0 || c.toWidth == 0) return out;
    const uint64_t range = uint64_t(1) << dropped;
    const uint64_t low = value & (range - 1);
    if (ditherMode == 1) {
        if (low > uint64_t(kOrderedThresholds[y & 3][x & 3]) * range / 16) ++out;
    } else {
        const uint64_t sum = c.carry + low;
        if (sum >= range) ++out;
        c.carry = uint32_t(sum & (range - 1));
    }
    // Clamps so that rounding up the top value (31 in 5 bits) cannot overflow the field.
    const uint32_t maximum = uint32_t((uint64_t(1) << c.toWidth) - 1);
    return std::min(out, maximum);
}

int AlphaImageWidth(const PixelImage& image)
{
    // Palette alpha images give 8-bit levels; direct ones use the width of their red channel.
    return IsPaletteFormat(image.format) ? 8 : image.format.redWidth;
}

uint32_t AlphaImageValue(const PixelImage& image, int x, int y)
{
    const unsigned char* p = PixelAddress(&image, x, y);
    // 0xffffffff marks a point outside the alpha image, and the caller then keeps full alpha.
    if (p == nullptr) return 0xffffffffu;
    const uint32_t value = LoadPixelValue(p, image.format.bytesPerPixel);
    // Palette alpha images read entry byte 2, the byte the palette layout's red mask 0xff0000
    // selects.
    if (IsPaletteFormat(image.format)) return image.format.palette[value][2];
    return (value & image.format.redMask) >> image.format.redShift;
}

void ConvertEachPixel(const PixelImage& source, PixelImage* destination, const Area& a, const ConvertOptions& o)
{
    const PixelFormat& sf = source.format;
    const PixelFormat& df = destination->format;
    const bool paletteSource = IsPaletteFormat(sf);
    const bool paletteDest = IsPaletteFormat(df);
    // A palette index reads as its entry, whose channels are 8 bits wide.
    PixelFormat entryFormat;
    CreatePaletteFormat(&entryFormat);
    const PixelFormat& cf = paletteSource ? entryFormat : sf;
    // A palette destination is packed from 8-bit channels.
    const int toR = paletteDest ? 8 : df.redWidth, toG = paletteDest ? 8 : df.greenWidth;
    const int toB = paletteDest ? 8 : df.blueWidth;
    Channel red = MakeChannel(cf.redMask, cf.redShift, cf.redWidth, toR, df.redShift);
    Channel green = MakeChannel(cf.greenMask, cf.greenShift, cf.greenWidth, toG, df.greenShift);
    Channel blue = MakeChannel(cf.blueMask, cf.blueShift, cf.blueWidth, toB, df.blueShift);

    // Palette destinations never receive alpha.
    const bool destAlpha = df.alphaWidth != 0 && !paletteDest;
    // The alpha image is used only when the source has no alpha channel, and the key becomes alpha
    // only when there is neither.
    const bool alphaFromImage = sf.alphaWidth == 0 && o.alphaImage != nullptr;
    const bool alphaFromKey = sf.alphaWidth == 0 && o.alphaImage == nullptr && o.keyMode == kKeyAlpha;
    Channel alpha = MakeChannel(sf.alphaMask, sf.alphaShift, sf.alphaWidth, df.alphaWidth, df.alphaShift);
    // Alpha-image levels are read whole by AlphaImageValue, so the mask is all ones and the shift
    // is 0.
    if (alphaFromImage) alpha = MakeChannel(0xffffffffu, 0, AlphaImageWidth(*o.alphaImage), df.alphaWidth, df.alphaShift);
    // Pixels get this all-ones alpha unless a source channel, an alpha image or the key says
    // otherwise; it is 0 when the destination has no alpha.
    const uint32_t fullAlpha = uint32_t((uint64_t(1) << df.alphaWidth) - 1);

    const uint32_t key = KeyValue(sf, o.keyColor);
    // For palette sources the key is compared by colour: any index whose entry has the key entry's
    // colour counts as the key.
    const uint32_t keyChannels = paletteSource ? PaletteEntryValue(sf, key) & ColourMasks(cf) : key;
    const uint32_t skipMask = paletteSource ? 0xffu : ColourMasks(sf);
    // Filler bits are written as ones only for 2- and 4-byte destinations.
    const uint32_t filler = (df.bytesPerPixel == 2 || df.bytesPerPixel == 4) ? df.fillerMask : 0;
    const int sourceBytes = sf.bytesPerPixel, destBytes = df.bytesPerPixel;

    for (int row = 0; row < a.height; ++row) {
        const int sy = a.sourceY + row, dy = a.destY + row;
        const unsigned char* from = PixelAddress(&source, a.sourceX, sy);
        unsigned char* to = PixelAddress(destination, a.destX, dy);
        for (int col = 0; col < a.width; ++col, from += sourceBytes, to += destBytes) {
            const int dx = a.destX + col;
            uint32_t value = LoadPixelValue(from, sourceBytes);
            // The skip test uses the raw source value before the palette lookup, so for palettes
            // only the key's own index is skipped.
            if (o.keyMode == kKeySkip && (value & skipMask) == key) continue;
            if (paletteSource) value = PaletteEntryValue(sf, value);
            const uint32_t r = ResizeDithered(red, (value & red.mask) >> red.shift, o.ditherMode, dx, dy);
            const uint32_t g = ResizeDithered(green, (value & green.mask) >> green.shift, o.ditherMode, dx, dy);
            const uint32_t b = ResizeDithered(blue, (value & blue.mask) >> blue.shift, o.ditherMode, dx, dy);
            // Palette destinations get the nearest entry for the 8-bit channels, and alpha is
            // dropped.
            if (paletteDest) {
                StorePixelValue(to, destBytes, MakePixelValue(&df, int(r), int(g), int(b), 0));
                continue;
            }
            uint32_t out = r << red.toShift | g << green.toShift | b << blue.toShift | filler;
            if (destAlpha) {
                uint32_t av = fullAlpha;
                if (sf.alphaWidth != 0) {
                    av = ResizeDithered(alpha, (value & alpha.mask) >> alpha.shift, o.ditherMode, dx, dy);
                } else if (alphaFromImage) {
                    // The alpha image is sampled at source coordinates, so it must line up with
                    // the source, not with the destination.
                    const uint32_t level = AlphaImageValue(*o.alphaImage, a.sourceX + col, sy);
                    if (level != 0xffffffffu) av = ResizeDithered(alpha, level, o.ditherMode, dx, dy);
                } else if (alphaFromKey && (value & ColourMasks(cf)) == keyChannels) {
                    av = 0;
                }
                out |= av << df.alphaShift;
            }
            StorePixelValue(to, destBytes, out);
        }
    }
}

} // namespace

// Returns 0 when clipping leaves nothing, before any other check, and -1 when a compressed source
// fails to decompress, the destination is compressed, pixels are missing, or a layout is not 1 to
// 4 bytes per pixel. The byte-copy path needs identical masks and no alpha key, alpha image or
// dithering; palette indices are then copied as they are, whatever the two palettes hold.
int ConvertPixels(PixelImage* source, int x, int y, int width, int height, PixelImage* destination, int destX,
                  int destY, const ConvertOptions* options)
{
    // Null options mean default options.
    const ConvertOptions none{};
    const ConvertOptions& o = options != nullptr ? *options : none;
    Area area{x, y, destX, destY, width, height};
    if (!ClipArea(*source, *destination, &area)) return 0;
    if (source->format.dxtType != 0 && DecompressImage(source) != 0) return -1;
    if (destination->format.dxtType != 0 || source->pixels == nullptr || destination->pixels == nullptr) return -1;
    if (!HasAccessiblePixels(source->format) || !HasAccessiblePixels(destination->format)) return -1;
    if (o.alphaImage != nullptr && (!HasAccessiblePixels(o.alphaImage->format) || o.alphaImage->format.dxtType != 0))
        return -1;

    const bool plainOptions = o.keyMode != kKeyAlpha && o.alphaImage == nullptr && o.ditherMode == 0;
    if (SameLayout(source->format, destination->format) && plainOptions) {
        CopyRows(*source, destination, area, o.keyMode == kKeySkip, KeyValue(source->format, o.keyColor));
        return 0;
    }
    ConvertEachPixel(*source, destination, area, o);
    return 0;
}
