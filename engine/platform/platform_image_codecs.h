// The image codec libraries behind the engine's PNG and JPEG decoders and its
// screenshots. The engine recognises the files, checks their sizes and owns the pixel
// blocks; these only decode and encode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where a decoder reads the file from and takes its working memory.
struct ImageCodecInput {
    // Up to `size` bytes into `buffer`; the count read (0 at the end).
    size_t (*read)(void* user, void* buffer, size_t size);
    // A block for the library (null refuses it) and its release.
    void* (*allocate)(void* user, size_t size);
    void (*release)(void* user, void* block);
    void* user;
};

// How the decoded pixels are laid out: one byte per channel, colours blue first.
enum class CodecPixels {
    Palette,   // 1 byte: an index into the palette
    Grey,      // 1 byte
    GreyAlpha, // 2 bytes: grey, then alpha
    Bgr,       // 3 bytes
    Bgra,      // 4 bytes
};

struct CodecImage {
    uint32_t width = 0;
    uint32_t height = 0;
    CodecPixels pixels = CodecPixels::Bgr;
    size_t rowBytes = 0;
    int paletteCount = 0;
    uint8_t palette[256][3] = {}; // blue, green, red
};

// The engine's side of a decode: whether it takes an image of these sides, and the
// block of `height` rows of `rowBytes` the rows go into (null refuses).
struct ImageCodecOutput {
    bool (*acceptSides)(void* user, uint32_t width, uint32_t height);
    unsigned char* (*pixelsFor)(void* user, const CodecImage& image);
    void* user;
};

// PNG (16-bit channels stripped, sub-byte pixels unpacked, grey and transparency chunks
// expanded) and JPEG (grey kept, colour as blue, green, red); false when the data is
// damaged or refused. Both start at the input's first byte.
bool PlatformDecodePng(const ImageCodecInput& input, const ImageCodecOutput& output);
bool PlatformDecodeJpeg(const ImageCodecInput& input, const ImageCodecOutput& output);

// `rgb` (rows of width x 3 bytes: red, green, blue) as the bytes of an 8-bit RGB PNG
// file; empty when it cannot be encoded.
std::string PlatformEncodePngRgb(int width, int height, const unsigned char* rgb);
