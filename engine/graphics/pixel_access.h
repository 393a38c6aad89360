// Loading and storing one pixel value of 1 to 4 bytes (little-endian; a 3-byte pixel
// is its low 16 bits followed by its high 8 bits), shared by the pixel operations.
#pragma once

#include "graphics/pixel_format.h"

#include <cstdint>

inline uint32_t LoadPixelValue(const unsigned char* p, int bytes)
{
    switch (bytes) {
    case 1: return p[0];
    case 2: return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 3: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    default: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

inline void StorePixelValue(unsigned char* p, int bytes, uint32_t value)
{
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(value >> (8 * i));
}

// A palette layout: one-byte pixels whose channel fields describe the palette entries.
// (An 8-bit direct layout such as R3G3B2 keeps its channels inside the byte.)
inline bool IsPaletteFormat(const PixelFormat& format)
{
    return format.bytesPerPixel == 1 && (format.redMask | format.greenMask | format.blueMask) > 0xff;
}

inline uint32_t PaletteEntryValue(const PixelFormat& format, uint32_t index)
{
    const uint8_t* entry = format.palette[index & 0xff];
    return uint32_t(entry[0]) | uint32_t(entry[1]) << 8 | uint32_t(entry[2]) << 16 | uint32_t(entry[3]) << 24;
}

// Pixel operations handle formats of 1 to 4 bytes per pixel.
inline bool HasAccessiblePixels(const PixelFormat& format)
{
    return format.bytesPerPixel >= 1 && format.bytesPerPixel <= 4;
}

// The address of pixel (x, y), or null when it lies outside the image or the
// layout cannot be addressed. DXT images must be decompressed first.
inline unsigned char* PixelAddress(const PixelImage* image, int x, int y)
{
    if (image->pixels == nullptr || !HasAccessiblePixels(image->format) || image->format.dxtType != 0) return nullptr;
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return nullptr;
    return image->pixels + (long long)y * image->pitch + (long long)x * image->format.bytesPerPixel;
}
