// The BMP decoder's parts: the parsed header and the variants decoded apart from the
// plain row copy (run-length data, and the bit depths converted to 24-bit colour).
#pragma once

#include "graphics/pixel_format.h"

#include <cstddef>
#include <cstdint>

struct BmpHeader {
    int width;
    int height;    // rows, always positive
    bool bottomUp; // the first row in the file is the bottom row
    int bits;
    uint32_t compression;
    uint32_t masks[3]; // red, green, blue bit fields (compression 3)
    uint8_t colours[256][4];
    const unsigned char* data; // from the pixel-data offset to the end of the file
    size_t dataSize;
};

// The image row that the n-th row of the file becomes.
inline int BmpImageRow(const BmpHeader& header, int fileRow)
{
    return header.bottomUp ? header.height - 1 - fileRow : fileRow;
}

// Compression 1 (8 bits) and 2 (4 bits) into an 8-bit palette image.
int DecodeBmpRunLength(const BmpHeader& header, PixelImage* image);
// 1-bit, 16-bit and bit-field files into a top-down 24-bit image.
int ConvertBmpToFullColor(const BmpHeader& header, PixelImage* image);
