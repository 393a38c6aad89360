// Decoding image files (BMP, JPEG, PNG, raw BGRA, TGA, DDS) into in-memory images,
// for tools that read pictures without a display: the image record, the decoding
// calls and the release of an image's pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// A pixel layout: channel widths, shifts and masks, or a palette, or DXT blocks.
struct PixelFormat {
    uint16_t bitsPerPixel;
    uint16_t bytesPerPixel;
    uint8_t redWidth, greenWidth, blueWidth, alphaWidth;
    uint8_t redShift, greenShift, blueShift, alphaShift;
    uint32_t redMask, greenMask, blueMask, alphaMask;
    uint32_t fillerMask;
    uint8_t palette[256][4]; // blue, green, red, 0
    uint8_t fillerShift, fillerWidth;
    uint32_t dxtType; // 0 uncompressed, 1..5 DXT1..DXT5 blocks
};

// A decoded image in the file's own layout; rows run top to bottom unless mirrored.
struct PixelImage {
    PixelFormat format;
    int width;
    int height;
    int pitch;
    unsigned char* pixels; // owned by the image: freed by ReleasePixelImage
    int mipCount;          // mipmap levels a DDS file brought (0 for other images)
};

// Decodes the `size` bytes of a file image at `data`; the decoders are tried in a
// fixed order and the first that accepts the data wins. With `mirror` the image is
// decompressed and every row reversed. 0, or -1 with nothing allocated.
[[nodiscard]] int DecodeImageMemory(const void* data, size_t size, int mirror, PixelImage* image);
// The same over a file opened through the engine's file layer (disk or archive).
[[nodiscard]] int DecodeImage(const char* path, int mirror, PixelImage* image);
// Frees the pixel block and zeroes the record.
void ReleasePixelImage(PixelImage* image);
