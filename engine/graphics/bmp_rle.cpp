// Run-length BMP data (8-bit and 4-bit) into an 8-bit palette image. Every write is
// clipped to the image: pixels past a row's end are dropped, a move that leaves the
// image ends decoding, and data that ends early leaves the rest of the image at 0.
#include "graphics/bmp_decoder.h"
#include "graphics/decoder_input.h"

#include <algorithm>
#include <cstring>

namespace {

struct RunWriter {
    const BmpHeader& header;
    PixelImage* image;
    int x = 0;
    int y = 0; // row in file order

    void Put(int value)
    {
        if (x < header.width) image->pixels[(long long)BmpImageRow(header, y) * image->pitch + x] = uint8_t(value);
        x = std::min(x + 1, header.width);
    }
};

} // namespace

int DecodeBmpRunLength(const BmpHeader& h, PixelImage* image)
{
    const bool nibbles = h.compression == 2;
    if (h.bits != (nibbles ? 4 : 8)) return -1;
    CreatePaletteFormat(&image->format);
    std::memcpy(image->format.palette, h.colours, nibbles ? 16 * 4 : sizeof(h.colours));
    for (auto& entry : image->format.palette) entry[3] = 0;
    if (AttachPixelBlock(image, h.width, h.height, (h.width + 3LL) / 4 * 4, 1) != 0) return -1;

    RunWriter out{h, image};
    const unsigned char* d = h.data;
    const size_t size = h.dataSize;
    size_t i = 0;
    while (i + 2 <= size && out.y < h.height) {
        const int count = d[i], value = d[i + 1];
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count && out.x < h.width; ++k) out.Put(nibbles ? (k & 1 ? value & 0xf : value >> 4) : value);
        } else if (value == 0) {
            out.x = 0;
            ++out.y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 2 > size) break;
            out.x += d[i];
            out.y += d[i + 1];
            i += 2;
            if (out.x >= h.width) break;
        } else {
            const size_t bytes = nibbles ? size_t(value + 1) / 2 : size_t(value);
            if (i + bytes > size) break;
            for (int k = 0; k < value && out.x < h.width; ++k) {
                out.Put(nibbles ? (k & 1 ? d[i + k / 2] & 0xf : d[i + k / 2] >> 4) : d[i + k]);
            }
            i += bytes + (bytes & 1);
        }
    }
    return 0;
}
