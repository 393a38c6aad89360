// Pixel layouts: the builders, the Direct3D format table, packing and unpacking of
// pixel values, and single-pixel access to images.
#include "graphics/pixel_format.h"

#include "core/tracked_memory.h"
#include "graphics/pixel_access.h"

#include <bit>
#include <climits>
#include <cstring>

namespace {

// The lowest set bit and the length of the run of set bits from there.
void MeasureMask(uint32_t mask, uint8_t* shift, uint8_t* width)
{
    // A zero mask is an absent channel: shift and width are both 0.
    if (mask == 0) {
        *shift = 0;
        *width = 0;
        return;
    }
    *shift = uint8_t(std::countr_zero(mask));
    *width = uint8_t(std::countr_one(mask >> *shift));
}

// Shifting out the trailing zeros leaves 2^k - 1 only for one contiguous run: 0x7e0 gives 0x3f,
// and 0x3f & 0x40 is 0, while 0x5 stays 5, and 5 & 6 is 4. Zero counts as one run.
bool IsOneRun(uint32_t mask)
{
    if (mask == 0) return true;
    const uint32_t run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0;
}

// The 32-bit case is separate because 1u << 32 is undefined.
uint32_t AllPixelBits(int bits) { return bits >= 32 ? 0xffffffffu : (1u << bits) - 1; }

void SetFiller(PixelFormat* format, uint32_t filler)
{
    format->fillerMask = filler;
    MeasureMask(filler, &format->fillerShift, &format->fillerWidth);
}

// The whole struct is zeroed first. Filler is every pixel bit that belongs to no channel:
// 0xff000000 for X8R8G8B8 and 0x8000 for X1R5G5B5. Layouts above 32 bits get no filler, and their
// bytesPerPixel (8 or 16) puts them outside the 1 to 4 bytes the pixel operations accept.
void FillChannels(PixelFormat* format, int bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    std::memset(format, 0, sizeof(*format));
    format->bitsPerPixel = uint16_t(bits);
    format->bytesPerPixel = uint16_t(bits / 8);
    format->redMask = red;
    format->greenMask = green;
    format->blueMask = blue;
    format->alphaMask = alpha;
    MeasureMask(red, &format->redShift, &format->redWidth);
    MeasureMask(green, &format->greenShift, &format->greenWidth);
    MeasureMask(blue, &format->blueShift, &format->blueWidth);
    MeasureMask(alpha, &format->alphaShift, &format->alphaWidth);
    SetFiller(format, bits <= 32 ? AllPixelBits(bits) & ~(red | green | blue | alpha) : 0);
}

struct FormatEntry {
    int code;
    int bits;
    uint32_t red, green, blue, alpha;
    bool surface; // in the surface format table
    bool dds;     // accepted as a numeric code in a DDS file
};

// R3G3B2 is an 8-bit direct layout, since its masks stay within 0xff. A2R10G10B10 is found only by
// DDS code, and the two float layouts, with zero masks, only by surface format.
constexpr FormatEntry kFormats[] = {
    {D3DFMT_R8G8B8, 24, 0xff0000, 0xff00, 0xff, 0, true, true},
    {D3DFMT_A8R8G8B8, 32, 0xff0000, 0xff00, 0xff, 0xff000000, true, true},
    {D3DFMT_X8R8G8B8, 32, 0xff0000, 0xff00, 0xff, 0, true, true},
    {D3DFMT_R5G6B5, 16, 0xf800, 0x7e0, 0x1f, 0, true, true},
    {D3DFMT_X1R5G5B5, 16, 0x7c00, 0x3e0, 0x1f, 0, true, true},
    {D3DFMT_A1R5G5B5, 16, 0x7c00, 0x3e0, 0x1f, 0x8000, true, true},
    {D3DFMT_A4R4G4B4, 16, 0xf00, 0xf0, 0xf, 0xf000, true, true},
    {D3DFMT_R3G3B2, 8, 0xe0, 0x1c, 0x3, 0, true, true},
    {D3DFMT_A8R3G3B2, 16, 0xe0, 0x1c, 0x3, 0xff00, true, true},
    {D3DFMT_X4R4G4B4, 16, 0xf00, 0xf0, 0xf, 0, true, true},
    {D3DFMT_A2B10G10R10, 32, 0x3ff, 0xffc00, 0x3ff00000, 0xc0000000, true, true},
    {D3DFMT_A8B8G8R8, 32, 0xff, 0xff00, 0xff0000, 0xff000000, true, true},
    {D3DFMT_X8B8G8R8, 32, 0xff, 0xff00, 0xff0000, 0, true, true},
    {D3DFMT_A2R10G10B10, 32, 0x3ff00000, 0xffc00, 0x3ff, 0xc0000000, false, true},
    {D3DFMT_A16B16G16R16F, 64, 0, 0, 0, 0, true, false},
    {D3DFMT_A32B32G32R32F, 128, 0, 0, 0, 0, true, false},
};
constexpr int kFormatCount = int(sizeof(kFormats) / sizeof(kFormats[0]));

// The table's layouts, built once on first use.
const PixelFormat* BuiltFormats()
{
    // Function-local statics run this once, and the static array stays alive, so pointers returned
    // by FormatForSurface and FormatForDdsCode stay valid.
    static const auto* built = [] {
        static PixelFormat formats[kFormatCount];
        for (int i = 0; i < kFormatCount; ++i) {
            const FormatEntry& e = kFormats[i];
            FillChannels(&formats[i], e.bits, e.red, e.green, e.blue, e.alpha);
        }
        return formats;
    }();
    return built;
}

// Scales a field to 0 to 255: 5-bit 31 gives 255 and 16 gives 131; a 10-bit 1023 gives 255.
int ScaleToByte(uint32_t value, int width)
{
    if (width == 0) return 0;
    if (width == 8) return int(value);
    return int(uint64_t(value) * 255 / ((uint64_t(1) << width) - 1));
}

// Only the low 8 bits of `value` count. Narrower fields drop low bits (255 in 5 bits is 31), and
// wider ones shift left (255 in 10 bits is 1020).
uint32_t PackChannel(int value, int width, int shift)
{
    const uint32_t v = uint8_t(value);
    if (width == 0) return 0;
    const uint32_t sized = width <= 8 ? v >> (8 - width) : v << (width - 8);
    return sized << shift;
}

} // namespace

// Returns -1, leaving `format` unchanged, unless bits is 8, 16, 24 or 32 and every mask is one run
// that fits the pixel and overlaps no other mask; zero masks are allowed.
int CreatePixelFormat(PixelFormat* format, int bits, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                      uint32_t alphaMask)
{
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return -1;
    const uint32_t masks[4] = {redMask, greenMask, blueMask, alphaMask};
    uint32_t seen = 0;
    for (uint32_t mask : masks) {
        if (!IsOneRun(mask) || (mask & seen) != 0 || (mask & ~AllPixelBits(bits)) != 0) return -1;
        seen |= mask;
    }
    FillChannels(format, bits, redMask, greenMask, blueMask, alphaMask);
    return 0;
}

void RecomputeFillerMask(PixelFormat* format)
{
    const int widths = format->redWidth + format->greenWidth + format->blueWidth + format->alphaWidth;
    // When the channels fill every bit, or the layout is wider than 32 bits, there is no filler.
    if (widths == format->bitsPerPixel || format->bitsPerPixel > 32) {
        SetFiller(format, 0);
        return;
    }
    SetFiller(format, AllPixelBits(format->bitsPerPixel) &
                          ~(format->redMask | format->greenMask | format->blueMask | format->alphaMask));
}

// The channel fields describe a 32-bit palette entry with blue in byte 0 and red in byte 2. Only
// afterwards are the sizes set to one byte, so IsPaletteFormat sees masks above 0xff.
void CreatePaletteFormat(PixelFormat* format)
{
    FillChannels(format, 32, 0xff0000, 0xff00, 0xff, 0);
    format->bitsPerPixel = 8;
    format->bytesPerPixel = 1;
}

void CreateGreyFormat(PixelFormat* format)
{
    CreatePaletteFormat(format);
    for (int i = 0; i < 256; ++i) {
        // Sets entry bytes 0 to 2 to the index; byte 3 is not written here.
        format->palette[i][0] = format->palette[i][1] = format->palette[i][2] = uint8_t(i);
    }
}

void CreateXrgb8Format(PixelFormat* format) { FillChannels(format, 32, 0xff0000, 0xff00, 0xff, 0); }

void CreateArgb8Format(PixelFormat* format) { FillChannels(format, 32, 0xff0000, 0xff00, 0xff, 0xff000000); }

void CreateFullColorFormat(PixelFormat* format) { FillChannels(format, 24, 0xff0000, 0xff00, 0xff, 0); }

// Linear search over the table's surface entries; null when the code is absent.
const PixelFormat* FormatForSurface(int d3dFormat)
{
    for (int i = 0; i < kFormatCount; ++i) {
        if (kFormats[i].code == d3dFormat && kFormats[i].surface) return &BuiltFormats()[i];
    }
    return nullptr;
}

// Same search over the entries accepted as DDS codes.
const PixelFormat* FormatForDdsCode(uint32_t code)
{
    for (int i = 0; i < kFormatCount; ++i) {
        if (uint32_t(kFormats[i].code) == code && kFormats[i].dds) return &BuiltFormats()[i];
    }
    return nullptr;
}

uint32_t MakePixelValue(const PixelFormat* format, int r, int g, int b, int a)
{
    // Nearest entry by squared RGB distance over all 256 entries, with ties keeping the lowest
    // index; alpha plays no part.
    if (IsPaletteFormat(*format)) {
        int best = 0;
        int bestDistance = -1;
        for (int i = 0; i < 256; ++i) {
            const int dr = format->palette[i][2] - uint8_t(r);
            const int dg = format->palette[i][1] - uint8_t(g);
            const int db = format->palette[i][0] - uint8_t(b);
            const int distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return uint32_t(best);
    }
    uint32_t value = PackChannel(r, format->redWidth, format->redShift) |
                     PackChannel(g, format->greenWidth, format->greenShift) |
                     PackChannel(b, format->blueWidth, format->blueShift) | format->fillerMask;
    value |= PackChannel(a, format->alphaWidth, format->alphaShift);
    return value;
}

// Null outputs are skipped, and an absent channel reads 0, so layouts without alpha report alpha
// 0.
void SplitPixelValue(const PixelFormat* format, uint32_t value, int* r, int* g, int* b, int* a)
{
    if (r) *r = ScaleToByte((value & format->redMask) >> format->redShift, format->redWidth);
    if (g) *g = ScaleToByte((value & format->greenMask) >> format->greenShift, format->greenWidth);
    if (b) *b = ScaleToByte((value & format->blueMask) >> format->blueShift, format->blueWidth);
    if (a) *a = ScaleToByte((value & format->alphaMask) >> format->alphaShift, format->alphaWidth);
}

// Narrowing truncates. Widening fills the new low bits in proportion: from 5 to 8 bits, 31 becomes
// 248 + 7 = 255 and 16 becomes 128 + 3 = 131. A zero width on either side gives 0.
uint32_t ResizeChannel(uint32_t value, int fromWidth, int toWidth)
{
    if (fromWidth == 0 || toWidth == 0) return 0;
    if (toWidth <= fromWidth) return value >> (fromWidth - toWidth);
    const int n = toWidth - fromWidth;
    const uint64_t widened =
        (uint64_t(value) << n) + uint64_t(value) * ((uint64_t(1) << n) - 1) / ((uint64_t(1) << fromWidth) - 1);
    return uint32_t(widened);
}

int WriteImagePixel(PixelImage* image, int x, int y, int r, int g, int b, int a)
{
    // A single write decompresses a DXT image for good.
    if (image->format.dxtType != 0 && DecompressImage(image) != 0) return -1;
    unsigned char* p = PixelAddress(image, x, y);
    if (p == nullptr) return -1;
    StorePixelValue(p, image->format.bytesPerPixel, MakePixelValue(&image->format, r, g, b, a));
    return 0;
}

int ReadImagePixel(PixelImage* image, int x, int y, int* r, int* g, int* b, int* a)
{
    if (image->format.dxtType != 0 && DecompressImage(image) != 0) return -1;
    const unsigned char* p = PixelAddress(image, x, y);
    if (p == nullptr) return -1;
    // Palette pixels return their entry's bytes, with alpha taken from byte 3.
    if (IsPaletteFormat(image->format)) {
        const uint8_t* entry = image->format.palette[*p];
        if (r) *r = entry[2];
        if (g) *g = entry[1];
        if (b) *b = entry[0];
        if (a) *a = entry[3];
        return 0;
    }
    SplitPixelValue(&image->format, LoadPixelValue(p, image->format.bytesPerPixel), r, g, b, a);
    return 0;
}

// Reverses each row in place by swapping pixels from both ends; the middle pixel of an odd width
// stays where it is. The 4-byte swap buffer matches the 1 to 4 bytes HasAccessiblePixels allows.
int MirrorImage(PixelImage* image)
{
    if (image->width <= 0 || image->height <= 0) return -1;
    if (image->format.dxtType != 0 && DecompressImage(image) != 0) return -1;
    if (!HasAccessiblePixels(image->format) || image->pixels == nullptr) return -1;
    const int bytes = image->format.bytesPerPixel;
    unsigned char swap[4];
    for (int y = 0; y < image->height; ++y) {
        unsigned char* left = PixelAddress(image, 0, y);
        unsigned char* right = PixelAddress(image, image->width - 1, y);
        for (; left < right; left += bytes, right -= bytes) {
            std::memcpy(swap, left, bytes);
            std::memcpy(left, right, bytes);
            std::memcpy(right, swap, bytes);
        }
    }
    return 0;
}

unsigned char* AllocatePixelBlock(long long pitch, long long height, int zeroed)
{
    // Sizes that do not fit an int, and sizes that are not positive, give null.
    if (pitch <= 0 || height <= 0 || pitch > INT_MAX || height > INT_MAX || pitch * height > INT_MAX) return nullptr;
    const int size = int(pitch * height);
    return static_cast<unsigned char*>(zeroed ? TrackedAllocZero(size, "", 0) : TrackedAlloc(size, "", 0));
}

// Sums the bytes of `levels` mip levels, halving each side down to 1. DXT levels count 4x4 blocks
// of 8 bytes (DXT1) or 16 bytes: 10x6 DXT1 is 3 * 2 * 8 = 48. The top level uses `topPitch` per
// row, and smaller levels assume rows of exactly w * bytesPerPixel.
unsigned long long PixelDataSize(const PixelFormat& format, uint32_t width, uint32_t height, int levels, long long topPitch)
{
    unsigned long long total = 0;
    unsigned long long w = width, h = height;
    for (int level = 0; level < levels; ++level) {
        if (format.dxtType != 0) {
            total += ((w + 3) / 4) * ((h + 3) / 4) * (format.dxtType == 1 ? 8 : 16);
        } else {
            total += (level == 0 ? (unsigned long long)topPitch : w * format.bytesPerPixel) * h;
        }
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    return total;
}

unsigned long long PixelDataSize(const PixelImage& image)
{
    // A mipCount of 0 or 1 counts as one level.
    const int levels = image.mipCount > 1 ? image.mipCount : 1;
    return PixelDataSize(image.format, uint32_t(image.width), uint32_t(image.height), levels, image.pitch);
}

void ReleasePixelImage(PixelImage* image)
{
    // The whole image, format included, is zeroed afterwards, so a second call finds no pixels and
    // frees nothing.
    if (image->pixels != nullptr) TrackedFree(image->pixels);
    std::memset(image, 0, sizeof(*image));
}
