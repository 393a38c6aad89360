// What the image decoders share: exact reads from a byte source, little-endian
// fields, the checks on sizes read from files, and the decoders themselves.
#pragma once

#include "core/byte_source.h"
#include "core/little_endian.h"
#include "graphics/pixel_format.h"
#include "platform/platform_image_codecs.h"

#include <cstddef>
#include <cstdint>

// Sides above this are refused, so that a few compressed bytes cannot ask for gigabytes.
constexpr long long kMaxImageSide = 16384;


// True when exactly `size` bytes were read.
bool ReadExact(ByteSource& source, void* buffer, size_t size);
// Moves to an absolute position; false when it is not inside the source.
bool SeekTo(ByteSource& source, long long position);
// The length of the source (the position is kept), or -1.
long long SourceLength(ByteSource& source);
bool ValidImageSides(long long width, long long height);
// Gives the image a block of `height` rows of `pitch` bytes; 0, or -1 (sides refused
// or no memory).
int AttachPixelBlock(PixelImage* image, long long width, long long height, long long pitch, int zeroed);

// A tracked block freed when it goes out of scope.
class TrackedBuffer {
public:
    TrackedBuffer() = default;
    TrackedBuffer(const TrackedBuffer&) = delete;
    TrackedBuffer& operator=(const TrackedBuffer&) = delete;
    ~TrackedBuffer();
    // Allocates `size` bytes (at most one block per buffer).
    bool Allocate(long long size);
    // Allocates and fills the block with the next `size` bytes of the source.
    bool ReadFrom(ByteSource& source, long long size);
    unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

// A decoder's result: on a refusal the image's block is freed and the record zeroed.
inline int KeepOnlyIfDecoded(int result, PixelImage* image)
{
    if (result != 0) ReleasePixelImage(image);
    return result;
}

// Decodes the whole source, from its first byte, through one of the codec libraries;
// 0, or -1 with the image's block released.
using ImageCodec = bool (*)(const ImageCodecInput& input, const ImageCodecOutput& output);
int DecodeWithCodec(ByteSource& source, PixelImage* image, ImageCodec codec);

// Each decoder fills the image and returns 0, or returns non-zero (having freed what
// it allocated) when the file is not of its kind or is damaged.
int DecodeBmp(ByteSource& source, PixelImage* image);
int DecodeJpeg(ByteSource& source, PixelImage* image);
int DecodePng(ByteSource& source, PixelImage* image);
int DecodeRawBgra(ByteSource& source, PixelImage* image);
int DecodeTga(ByteSource& source, PixelImage* image);
int DecodeDds(ByteSource& source, PixelImage* image);
