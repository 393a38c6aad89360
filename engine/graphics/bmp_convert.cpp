// The BMP variants turned into 24-bit colour (blue, green, red; rows of width x 3
// rounded up to 4 bytes, top-down): 1-bit palette files, 16-bit files (5-5-5 unless
// bit fields say otherwise) and 32-bit bit-field files. Channels are brought to
// 8 bits by the engine's widening rule, so a full channel becomes 255.
#include "core/log.h"
#include "graphics/bmp_decoder.h"
#include "graphics/decoder_input.h"

namespace {

long long SourceStride(const BmpHeader& h) { return ((long long)h.width * h.bits + 31) / 32 * 4; }

// The layout of a 16- or 32-bit source, or false for one that cannot be converted.
bool SourceLayout(const BmpHeader& h, PixelFormat* layout)
{
    if (h.bits == 1) return h.compression == 0;
    if (h.bits != 16 && h.bits != 32) return false;
    if (h.compression == 0) return h.bits == 16 && CreatePixelFormat(layout, 16, 0x7c00, 0x3e0, 0x1f, 0) == 0;
    return CreatePixelFormat(layout, h.bits, h.masks[0], h.masks[1], h.masks[2], 0) == 0;
}

void ConvertRow(const BmpHeader& h, const PixelFormat& layout, const unsigned char* from, unsigned char* to)
{
    for (int x = 0; x < h.width; ++x, to += 3) {
        if (h.bits == 1) {
            const uint8_t* entry = h.colours[from[x / 8] >> (7 - (x & 7)) & 1];
            to[0] = entry[0];
            to[1] = entry[1];
            to[2] = entry[2];
            continue;
        }
        const uint32_t v = h.bits == 16 ? ReadLe16(from + 2 * x) : ReadLe32(from + 4 * x);
        to[0] = uint8_t(ResizeChannel((v & layout.blueMask) >> layout.blueShift, layout.blueWidth, 8));
        to[1] = uint8_t(ResizeChannel((v & layout.greenMask) >> layout.greenShift, layout.greenWidth, 8));
        to[2] = uint8_t(ResizeChannel((v & layout.redMask) >> layout.redShift, layout.redWidth, 8));
    }
}

} // namespace

int ConvertBmpToFullColor(const BmpHeader& h, PixelImage* image)
{
    PixelFormat layout{};
    const long long stride = SourceStride(h);
    if (!SourceLayout(h, &layout) || (unsigned long long)stride * h.height > h.dataSize) {
        return LogWrite("ＤＩＢの作成に失敗しました3\n");
    }
    CreateFullColorFormat(&image->format);
    if (AttachPixelBlock(image, h.width, h.height, ((long long)h.width * 3 + 3) / 4 * 4, 1) != 0) {
        return LogWrite("２４ビットカラー化したグラフィックを格納するメモリ領域の確保に失敗しました\n");
    }
    for (int row = 0; row < h.height; ++row) {
        ConvertRow(h, layout, h.data + row * stride, image->pixels + (long long)BmpImageRow(h, row) * image->pitch);
    }
    return 0;
}
