// BMP files: header and colour table, then the pixel rows. 4-, 8-, 24- and 32-bit
// uncompressed rows are kept in their own layout (made top-down); run-length files
// become 8-bit palette images; the other variants are converted to 24-bit colour.
#include "graphics/bmp_decoder.h"

#include "graphics/decoder_input.h"

#include <climits>
#include <cstring>

namespace {

// The 14-byte file header comes first; the colour table starts at this size plus the info header's
// own declared size.
constexpr int kFileHeaderSize = 14;
// The info header has to be at least this long. Bit-field masks are read right after it (absolute
// offset 54), whatever size the header declares.
constexpr int kInfoHeaderSize = 40;

// Rows are padded to 4 bytes. For example, width 5 at 4 bits gives (20 + 31) / 32 * 4 = 4 bytes,
// and width 10 at 24 bits gives 32 bytes.
long long RowStride(long long width, int bits) { return (width * bits + 31) / 32 * 4; }

// Reads the colour table (the header's own count when it gives one) or the bit-field
// masks; false on a short read.
bool ReadTables(ByteSource& source, uint32_t headerSize, uint32_t coloursUsed, BmpHeader* h)
{
    if (h->bits <= 8) {
        const uint32_t full = 1u << h->bits;
        // A 1-, 4- or 8-bit file uses the header's count only when it is non-zero and below
        // 2^bits. An 8-bit file with 16 colours reads 64 bytes, and the other entries stay zero
        // from DecodeBmp's zeroed header.
        const uint32_t count = coloursUsed != 0 && coloursUsed < full ? coloursUsed : full;
        return SeekTo(source, kFileHeaderSize + (long long)headerSize) && ReadExact(source, h->colours, count * 4);
    }
    if (h->compression != 3) return true;
    unsigned char masks[12];
    if (!SeekTo(source, kFileHeaderSize + kInfoHeaderSize) || !ReadExact(source, masks, sizeof(masks))) return false;
    for (int i = 0; i < 3; ++i) h->masks[i] = ReadLe32(masks + 4 * i);
    return true;
}

void SetPalette(PixelImage* image, const BmpHeader& h, int count)
{
    CreatePaletteFormat(&image->format);
    // Each entry is copied as the file's four bytes, unchanged.
    std::memcpy(image->format.palette, h.colours, size_t(count) * 4);
}

// Uncompressed 8-, 24- and 32-bit rows, copied as they are.
int CopyRows(const BmpHeader& h, PixelImage* image)
{
    const long long stride = RowStride(h.width, h.bits);
    // The data has to hold every row. Sides are capped by ValidImageSides, so the product cannot
    // overflow.
    if ((unsigned long long)stride * h.height > h.dataSize) return -1;
    if (h.bits == 8) SetPalette(image, h, 256);
    else if (h.bits == 24) CreateFullColorFormat(&image->format);
    else CreateArgb8Format(&image->format);
    // The image pitch equals the file stride, so each row is a single memcpy that covers its
    // padding too. That is why the block is not zeroed.
    if (AttachPixelBlock(image, h.width, h.height, stride, 0) != 0) return -1;
    for (int row = 0; row < h.height; ++row) {
        // BmpImageRow flips bottom-up files so that image row 0 is always the top row.
        std::memcpy(image->pixels + (long long)BmpImageRow(h, row) * stride, h.data + row * stride, size_t(stride));
    }
    return 0;
}

// Uncompressed 4-bit rows, two pixels per byte (high nibble first).
int UnpackNibbles(const BmpHeader& h, PixelImage* image)
{
    const long long stride = RowStride(h.width, 4);
    if ((unsigned long long)stride * h.height > h.dataSize) return -1;
    SetPalette(image, h, 16);
    // The output is one byte per pixel with its pitch rounded up to 4, zeroed so that the padding
    // is 0. For width 5 the source row is 4 bytes and the output pitch is 8.
    if (AttachPixelBlock(image, h.width, h.height, (h.width + 3LL) / 4 * 4, 1) != 0) return -1;
    for (int row = 0; row < h.height; ++row) {
        const unsigned char* from = h.data + row * stride;
        unsigned char* to = image->pixels + (long long)BmpImageRow(h, row) * image->pitch;
        // Even x takes the high nibble: x = 0 reads from[0] >> 4, and x = 1 reads from[0] & 0xf.
        for (int x = 0; x < h.width; ++x) to[x] = (x & 1) ? from[x / 2] & 0xf : from[x / 2] >> 4;
    }
    return 0;
}

int DecodeBmpHeader(ByteSource& source, BmpHeader* h, TrackedBuffer* data)
{
    const long long length = SourceLength(source);
    unsigned char file[kFileHeaderSize];
    unsigned char info[kInfoHeaderSize];
    if (length < 0 || !ReadExact(source, file, sizeof(file)) || file[0] != 'B' || file[1] != 'M') return -1;
    if (!ReadExact(source, info, sizeof(info))) return -1;
    const uint32_t headerSize = ReadLe32(info);
    const int32_t width = int32_t(ReadLe32(info + 4));
    const int32_t height = int32_t(ReadLe32(info + 8));
    h->bits = int(ReadLe16(info + 14));
    h->compression = ReadLe32(info + 16);
    // INT_MIN is refused because negating it would overflow. A negative height marks top-down
    // rows.
    if (headerSize < kInfoHeaderSize || height == INT_MIN) return -1;
    h->width = width;
    h->height = height < 0 ? -height : height;
    h->bottomUp = height > 0;
    // This also refuses a zero or negative width.
    if (!ValidImageSides(h->width, h->height)) return -1;
    if (h->bits != 1 && h->bits != 4 && h->bits != 8 && h->bits != 16 && h->bits != 24 && h->bits != 32) return -1;
    if (!ReadTables(source, headerSize, ReadLe32(info + 32), h)) return -1;
    const long long offset = ReadLe32(file + 10);
    // Everything from the pixel offset to the end of the file is loaded, so dataSize can exceed
    // what the rows need. Each decoder checks only that it is large enough.
    if (offset > length || !SeekTo(source, offset) || !data->ReadFrom(source, length - offset)) return -1;
    // The pointer refers into the caller's TrackedBuffer and is valid only while that buffer
    // lives.
    h->data = data->data();
    h->dataSize = data->size();
    return 0;
}

} // namespace

int DecodeBmp(ByteSource& source, PixelImage* image)
{
    BmpHeader header{};
    TrackedBuffer data;
    if (DecodeBmpHeader(source, &header, &data) != 0) return -1;
    int result = -1;
    // Any combination not matched here, including 1-bit, 16-bit, compression 3 and unknown
    // compressions, reaches ConvertBmpToFullColor, which refuses what it cannot convert.
    if (header.compression == 1 || header.compression == 2) result = DecodeBmpRunLength(header, image);
    else if (header.compression == 0 && header.bits == 4) result = UnpackNibbles(header, image);
    else if (header.compression == 0 && header.bits >= 8 && header.bits != 16) result = CopyRows(header, image);
    else result = ConvertBmpToFullColor(header, image);
    return KeepOnlyIfDecoded(result, image);
}
