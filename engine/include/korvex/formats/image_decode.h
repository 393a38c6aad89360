/// @file
/// @brief Decoding image files into in-memory images, without a display.
///
/// Decoding image files (BMP, JPEG, PNG, raw BGRA, TGA, DDS) into in-memory images,
/// for tools that read pictures without a display: the image record, the decoding
/// calls and the release of an image's pixels.
#pragma once

#include <cstddef>
#include <cstdint>

/// A pixel layout: channel widths, shifts and masks, or a palette, or DXT blocks.
struct PixelFormat {
    uint16_t bitsPerPixel;  ///< bits of one pixel
    uint16_t bytesPerPixel; ///< bits of one pixel / 8
    uint8_t redWidth;       ///< bits of red
    uint8_t greenWidth;     ///< bits of green
    uint8_t blueWidth;      ///< bits of blue
    uint8_t alphaWidth;     ///< bits of alpha (0: none)
    uint8_t redShift;       ///< where red starts in the pixel
    uint8_t greenShift;     ///< where green starts
    uint8_t blueShift;      ///< where blue starts
    uint8_t alphaShift;     ///< where alpha starts
    uint32_t redMask;       ///< red's bits
    uint32_t greenMask;     ///< green's bits
    uint32_t blueMask;      ///< blue's bits
    uint32_t alphaMask;     ///< alpha's bits
    uint32_t fillerMask;    ///< bits that carry nothing
    uint8_t palette[256][4]; ///< a palette format's colours: blue, green, red, 0
    uint8_t fillerShift;    ///< where the unused bits start
    uint8_t fillerWidth;    ///< how many bits are unused
    uint32_t dxtType;       ///< 0 uncompressed, 1..5 DXT1..DXT5 blocks
};

/// A decoded image in the file's own layout; rows run top to bottom unless mirrored.
struct PixelImage {
    PixelFormat format;    ///< the pixels' layout
    int width;             ///< in pixels
    int height;            ///< in pixels
    int pitch;             ///< bytes from one row to the next
    unsigned char* pixels; ///< owned by the image: freed by ReleasePixelImage
    int mipCount;          ///< mipmap levels a DDS file brought (0 for other images)
};

/// Decodes a file's bytes in memory; the decoders are tried in a fixed order and the
/// first that accepts the data wins.
/// @param data The file's bytes.
/// @param size Their count.
/// @param mirror Non-zero: the image is decompressed and every row reversed.
/// @param image Receives the image; release it with ReleasePixelImage.
/// @return 0; -1 with nothing allocated.
[[nodiscard]] int DecodeImageMemory(const void* data, size_t size, int mirror, PixelImage* image);

/// DecodeImageMemory over a file opened through the engine's file layer (disk or
/// archive).
/// @param path The file.
/// @param mirror As DecodeImageMemory's.
/// @param image Receives the image; release it with ReleasePixelImage.
/// @return 0; -1 with nothing allocated.
[[nodiscard]] int DecodeImage(const char* path, int mirror, PixelImage* image);

/// Frees an image's pixels and zeroes the record.
/// @param image A decoded image (a zeroed record is left as it is).
void ReleasePixelImage(PixelImage* image);
