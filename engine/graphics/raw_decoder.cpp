// The raw BGRA format: "BGRA", a channel-depth word (8 or 16 bits per channel),
// width and height, then rows of blue, green, red, alpha. 16-bit channels keep
// their high byte.
#include "graphics/decoder_input.h"

#include <cstring>

namespace {

constexpr uint32_t kDepth8 = 0x08080808;
constexpr uint32_t kDepth16 = 0x10101010;

int Decode(ByteSource& source, PixelImage* image)
{
    unsigned char header[16];
    if (!ReadExact(source, header, sizeof(header)) || std::memcmp(header, "BGRA", 4) != 0) return -1;
    const uint32_t depth = ReadLe32(header + 4);
    const long long width = ReadLe32(header + 8), height = ReadLe32(header + 12);
    if ((depth != kDepth8 && depth != kDepth16) || !ValidImageSides(width, height)) return -1;
    const int channelBytes = depth == kDepth8 ? 1 : 2;
    const long long remaining = SourceLength(source) - source.tell(source.user);
    if (width * height * 4 * channelBytes > remaining) return -1;
    CreateArgb8Format(&image->format);
    if (AttachPixelBlock(image, width, height, width * 4, 0) != 0) return -1;
    if (channelBytes == 1) return ReadExact(source, image->pixels, size_t(width * height * 4)) ? 0 : -1;

    TrackedBuffer row;
    if (!row.Allocate(width * 8)) return -1;
    for (long long y = 0; y < height; ++y) {
        if (!ReadExact(source, row.data(), row.size())) return -1;
        unsigned char* to = image->pixels + y * image->pitch;
        for (long long k = 0; k < width * 4; ++k) to[k] = row.data()[2 * k + 1];
    }
    return 0;
}

} // namespace

int DecodeRawBgra(ByteSource& source, PixelImage* image) { return KeepOnlyIfDecoded(Decode(source, image), image); }
