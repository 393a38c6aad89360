// DDS files: DXT1..DXT5 blocks kept compressed, numeric Direct3D format codes, and
// RGB bit-mask layouts, with their mipmap chains read in one piece.
#include "graphics/decoder_input.h"

#include <cstring>

namespace {

constexpr uint32_t kFlagPitch = 0x8;
constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCc = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kCapsComplex = 0x8;
constexpr uint32_t kCapsMipMap = 0x400000;
// The descriptor follows the 4-byte magic; offsets below are relative to its start.
constexpr int kDescriptorSize = 124;

struct DdsDescriptor {
    uint32_t flags, height, width, pitch, mipMapCount;
    uint32_t pixelFlags, fourCc, bitCount, masks[4];
    uint32_t caps;
};

DdsDescriptor ParseDescriptor(const unsigned char* d)
{
    DdsDescriptor s{};
    s.flags = ReadLe32(d + 4);
    s.height = ReadLe32(d + 8);
    s.width = ReadLe32(d + 12);
    s.pitch = ReadLe32(d + 16);
    s.mipMapCount = ReadLe32(d + 24);
    s.pixelFlags = ReadLe32(d + 76);
    s.fourCc = ReadLe32(d + 80);
    s.bitCount = ReadLe32(d + 84);
    for (int i = 0; i < 4; ++i) s.masks[i] = ReadLe32(d + 88 + 4 * i);
    s.caps = ReadLe32(d + 104);
    return s;
}

// The DXT kind (1..5) named by a FourCC, or 0.
uint32_t DxtKind(uint32_t fourCc)
{
    // A FourCC packs four characters with the first one in the low byte.
    const unsigned char c[4] = {uint8_t(fourCc), uint8_t(fourCc >> 8), uint8_t(fourCc >> 16), uint8_t(fourCc >> 24)};
    if (c[0] != 'D' || c[1] != 'X' || c[2] != 'T' || c[3] < '1' || c[3] > '5') return 0;
    return uint32_t(c[3] - '0');
}

int ChooseFormat(const DdsDescriptor& d, PixelFormat* format)
{
    // The numeric table is consulted only when the FourCC flag is the sole pixel flag. An unknown
    // code returns null and falls through to the DXT test.
    const PixelFormat* numeric = d.pixelFlags == kPixelFourCc ? FormatForDdsCode(d.fourCc) : nullptr;
    if (numeric != nullptr) {
        *format = *numeric;
        return 0;
    }
    if ((d.pixelFlags & kPixelFourCc) && DxtKind(d.fourCc) != 0) {
        CreateArgb8Format(format);
        format->dxtType = DxtKind(d.fourCc);
        // DXT1 stores 16 pixels in 8 bytes (4 bits each); DXT2..DXT5 use 16 bytes (8 bits each).
        format->bitsPerPixel = format->dxtType == 1 ? 4 : 8;
        return 0;
    }
    if (d.pixelFlags & kPixelRgb) {
        // The fourth mask counts only when the alpha flag is set.
        const uint32_t alpha = (d.pixelFlags & kPixelAlpha) ? d.masks[3] : 0;
        return CreatePixelFormat(format, int(d.bitCount), d.masks[0], d.masks[1], d.masks[2], alpha);
    }
    return -1;
}

// Levels in a full chain down to 1 x 1.
uint32_t FullChainLength(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    // For example, 256 x 64 halves 256 down to 1, giving 9 levels.
    for (uint32_t side = width > height ? width : height; side > 1; side /= 2) ++levels;
    return levels;
}

int Decode(ByteSource& source, PixelImage* image)
{
    unsigned char magic[4];
    unsigned char raw[kDescriptorSize];
    // Only the first three magic bytes are compared.
    if (!ReadExact(source, magic, sizeof(magic)) || std::memcmp(magic, "DDS", 3) != 0) return -1;
    if (!ReadExact(source, raw, sizeof(raw))) return -1;
    const DdsDescriptor d = ParseDescriptor(raw);
    if (!ValidImageSides(d.width, d.height) || ChooseFormat(d, &image->format) != 0) return -1;

    // A chain is read only when the count flag and both caps bits are all set; otherwise mipCount
    // is 0.
    const bool mipmapped = (d.flags & kFlagMipMapCount) && (d.caps & kCapsComplex) && (d.caps & kCapsMipMap);
    const uint32_t chain = FullChainLength(d.width, d.height);
    // A declared count larger than the full chain is cut to the full chain.
    const uint32_t mipCount = mipmapped ? (d.mipMapCount < chain ? d.mipMapCount : chain) : 0;
    const long long rowBytes = (long long)d.width * image->format.bytesPerPixel;
    long long pitch = 0;
    if (image->format.dxtType == 0) {
        // The file's pitch is used only with the pitch flag and must cover a whole row. Compressed
        // formats keep pitch 0.
        pitch = (d.flags & kFlagPitch) ? (long long)d.pitch : rowBytes;
        if (pitch < rowBytes) return -1;
    }
    const unsigned long long size =
        PixelDataSize(image->format, d.width, d.height, mipCount > 1 ? int(mipCount) : 1, pitch);
    const long long remaining = SourceLength(source) - source.tell(source.user);
    // The data size is checked against the bytes left after the descriptor before anything is
    // allocated.
    if (size > (unsigned long long)remaining) return -1;
    // The block is one row of size bytes, not zeroed, because the read fills all of it.
    image->pixels = AllocatePixelBlock((long long)size, 1, 0);
    if (image->pixels == nullptr) return -1;
    image->width = int(d.width);
    image->height = int(d.height);
    image->pitch = int(pitch);
    image->mipCount = int(mipCount);
    // A short read returns -1, and DecodeDds then frees the block.
    return ReadExact(source, image->pixels, size_t(size)) ? 0 : -1;
}

} // namespace

int DecodeDds(ByteSource& source, PixelImage* image) { return KeepOnlyIfDecoded(Decode(source, image), image); }
