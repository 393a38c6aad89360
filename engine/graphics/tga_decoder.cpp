// TGA files: colour-mapped and true-colour images, raw or run-length encoded, with
// 16-bit (A1R5G5B5), 24-bit and 32-bit colours. Grey images are not accepted.
#include "graphics/decoder_input.h"

#include <algorithm>
#include <cstring>

namespace {

// Decodes a TGA file into an image in its own 16-, 24- or 32-bit layout. Decode reads the 18-byte
// header, finds where the pixel data ends (before a 26-byte footer when the file has one) and
// reads the colour map. It then attaches a tightly packed pixel block and reads the pixels, raw or
// through Unpack. Colour-map indices are expanded in place, and Flip puts the rows and columns
// into top-down, left-to-right order.
constexpr int kHeaderSize = 18;
constexpr int kFooterSize = 26;
// Neither side may exceed 8192 pixels.
constexpr long long kMaxSide = 8192;

struct TgaHeader {
    int idLength, mapType, imageType, mapFirst, mapLength, mapEntryBits;
    int xOrigin, yOrigin, width, height, pixelBits, descriptor;
};

TgaHeader ParseHeader(const unsigned char* p)
{
    // Header fields in file order; every 16-bit field is little-endian.
    return {p[0],          p[1],          p[2],          int(ReadLe16(p + 3)), int(ReadLe16(p + 5)), p[7],
            int(ReadLe16(p + 8)), int(ReadLe16(p + 10)), int(ReadLe16(p + 12)), int(ReadLe16(p + 14)), p[16],
            p[17]};
}

// Where the image data ends: before the footer when the file has one.
long long DataEnd(ByteSource& source, long long length)
{
    unsigned char footer[kFooterSize];
    if (length < kFooterSize || !SeekTo(source, length - kFooterSize) || !ReadExact(source, footer, sizeof(footer)))
        return length;
    // A footer counts only with its signature at offset 8 and a first word of zero.
    const bool present = std::memcmp(footer + 8, "TRUEVISION-XFILE", 16) == 0 && ReadLe32(footer) == 0;
    return present ? length - kFooterSize : length;
}

// Run-length packets into `count` values of `bytes` bytes; false when the data ends first.
bool Unpack(const unsigned char* data, size_t size, int bytes, long long count, unsigned char* out)
{
    size_t i = 0;
    long long done = 0;
    while (done < count) {
        if (i >= size) return false;
        // The high bit marks a run of one repeated value; the low seven bits hold the count minus
        // one, e.g. 0x83 repeats the next value 4 times.
        const int packet = data[i++];
        long long n = (packet & 0x7f) + 1;
        // A packet that runs past the image is cut to the pixels still missing, so `out` is never
        // overrun.
        if (n > count - done) n = count - done;
        if (packet & 0x80) {
            if (i + bytes > size) return false;
            for (long long k = 0; k < n; ++k) std::memcpy(out + (done + k) * bytes, data + i, bytes);
            i += bytes;
        } else {
            if (i + n * bytes > size) return false;
            std::memcpy(out + done * bytes, data + i, size_t(n * bytes));
            i += size_t(n * bytes);
        }
        done += n;
    }
    return true;
}

void Flip(PixelImage* image, bool vertical, bool horizontal)
{
    if (horizontal) MirrorImage(image);
    if (!vertical) return;
    // Rows are swapped from both ends until the pointers meet; the middle row of an odd height
    // stays where it is.
    const size_t rowBytes = size_t(image->pitch);
    unsigned char* top = image->pixels;
    unsigned char* bottom = image->pixels + (long long)(image->height - 1) * image->pitch;
    for (; top < bottom; top += rowBytes, bottom -= rowBytes) {
        std::swap_ranges(top, top + rowBytes, bottom);
    }
}

int Decode(ByteSource& source, PixelImage* image)
{
    const long long length = SourceLength(source);
    unsigned char raw[kHeaderSize];
    if (length < kHeaderSize) return -1;
    // DataEnd moves the read position, so the header is read only after seeking back to 0.
    const long long dataEnd = DataEnd(source, length);
    if (!SeekTo(source, 0) || !ReadExact(source, raw, sizeof(raw))) return -1;
    const TgaHeader h = ParseHeader(raw);
    // Types 1 and 9 are colour-mapped, 2 and 10 true-colour; 9 and 10 are run-length encoded.
    const bool mapped = h.imageType == 1 || h.imageType == 9;
    const bool runLength = h.imageType == 9 || h.imageType == 10;
    if (!mapped && h.imageType != 2 && h.imageType != 10) return -1;
    if (h.xOrigin != 0 || h.yOrigin != 0 || h.width > kMaxSide || h.height > kMaxSide) return -1;
    if (!ValidImageSides(h.width, h.height)) return -1;
    const int depth = mapped ? h.mapEntryBits : h.pixelBits;
    if (depth != 16 && depth != 24 && depth != 32) return -1;
    // Map indices must be 8 bits and the map must fit in the 256 entries of `map`.
    if (mapped && (h.pixelBits != 8 || h.mapFirst + h.mapLength > 256)) return -1;
    const int bytes = depth / 8;

    // The colour map sits before the pixels; only colour-mapped images use it.
    unsigned char map[256 * 4] = {};
    // The map is counted whenever the header declares one, so a true-colour image skips over it
    // too.
    const long long mapBytes = h.mapType != 0 ? (long long)h.mapLength * ((h.mapEntryBits + 7) / 8) : 0;
    const long long pixelStart = kHeaderSize + h.idLength + mapBytes;
    if (!SeekTo(source, kHeaderSize + h.idLength)) return -1;
    // Entries are placed from `mapFirst` on; indices that point below it, or past the end of the
    // map, get zero bytes.
    if (mapped && !ReadExact(source, map + h.mapFirst * bytes, size_t(mapBytes))) return -1;
    if (!SeekTo(source, pixelStart) || pixelStart > dataEnd) return -1;

    // A1R5G5B5: five bits per colour channel and a one-bit alpha in the top bit.
    if (depth == 16) CreatePixelFormat(&image->format, 16, 0x7c00, 0x3e0, 0x1f, 0x8000);
    else if (depth == 24) CreateFullColorFormat(&image->format);
    else CreateArgb8Format(&image->format);
    const long long count = (long long)h.width * h.height;
    const int sourceBytes = mapped ? 1 : bytes;
    // The pitch is width times bytes, with no row padding, as Flip and the index expansion assume.
    if (AttachPixelBlock(image, h.width, h.height, (long long)h.width * bytes, 0) != 0) return -1;

    // Colour-map indices go to the end of the pixel block and are expanded forwards
    // into it: pixel k never overwrites an index that is still to be read.
    const long long indexStart = mapped ? count * (bytes - 1) : 0;
    unsigned char* target = image->pixels + indexStart;
    if (runLength) {
        TrackedBuffer data;
        // Run-length data is read whole, up to the footer or the end of the file.
        if (!data.ReadFrom(source, dataEnd - pixelStart)) return -1;
        if (!Unpack(data.data(), data.size(), sourceBytes, count, target)) return -1;
    } else if (!ReadExact(source, target, size_t(count * sourceBytes))) {
        return -1;
    }
    for (long long k = 0; mapped && k < count; ++k) {
        const int index = target[k];
        std::memcpy(image->pixels + k * bytes, map + index * bytes, bytes);
    }
    // Descriptor bit 0x20 clear means the rows are stored bottom-up; bit 0x10 set means each row
    // runs right to left.
    Flip(image, (h.descriptor & 0x20) == 0, (h.descriptor & 0x10) != 0);
    return 0;
}

} // namespace

int DecodeTga(ByteSource& source, PixelImage* image) { return KeepOnlyIfDecoded(Decode(source, image), image); }
