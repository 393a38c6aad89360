// Shared body of the image decoder fuzz targets: decode the input with one decoder
// and, when it is accepted, read it back through the pixel operations.
#pragma once

#include "graphics/decoder_input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

inline int FuzzImageDecoder(int (*decoder)(ByteSource&, PixelImage*), const uint8_t* data, size_t size)
{
    ByteSource source = MemoryByteSource(data, size);
    if (source.user == nullptr) return 0;
    PixelImage image{};
    if (decoder(source, &image) == 0) {
        PixelImage copy{};
        CreateArgb8Format(&copy.format);
        const int width = std::min(image.width, 64), height = std::min(image.height, 64);
        if (AttachPixelBlock(&copy, width, height, width * 4LL, 1) == 0) {
            const ConvertOptions options{kKeyAlpha, 0, nullptr, 1};
            ConvertPixels(&image, 0, 0, width, height, &copy, 0, 0, &options);
            ReleasePixelImage(&copy);
        }
        int r, g, b, a;
        ReadImagePixel(&image, image.width - 1, image.height - 1, &r, &g, &b, &a);
        ReleasePixelImage(&image);
    }
    source.close(source.user);
    return 0;
}
