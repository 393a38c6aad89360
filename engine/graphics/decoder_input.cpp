// Exact reads, positions and size checks for the image decoders.
#include "graphics/decoder_input.h"

#include "core/tracked_memory.h"

#include <climits>

bool ReadExact(ByteSource& source, void* buffer, size_t size)
{
    // A zero size succeeds without calling read. Items are one byte each, so read's count is in
    // bytes.
    return size == 0 || source.read(buffer, 1, size, source.user) == size;
}

bool SeekTo(ByteSource& source, long long position)
{
    if (position < 0) return false;
    // Reading back the position also refuses a seek that reports success but lands elsewhere.
    return source.seek(source.user, position, 0) == 0 && source.tell(source.user) == position;
}

long long SourceLength(ByteSource& source)
{
    const long long position = source.tell(source.user);
    // It records the position, seeks to the end (origin 2), takes the length and seeks back. If
    // restoring fails it returns -1.
    if (position < 0 || source.seek(source.user, 0, 2) != 0) return -1;
    const long long length = source.tell(source.user);
    if (source.seek(source.user, position, 0) != 0) return -1;
    return length;
}

bool ValidImageSides(long long width, long long height)
{
    // Both bounds are inclusive, so sides of 1 to 16384 pass.
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

int AttachPixelBlock(PixelImage* image, long long width, long long height, long long pitch, int zeroed)
{
    // Sides are checked again here; the pitch is taken as given.
    if (!ValidImageSides(width, height)) return -1;
    unsigned char* pixels = AllocatePixelBlock(pitch, height, zeroed);
    if (pixels == nullptr) return -1;
    image->pixels = pixels;
    image->width = int(width);
    image->height = int(height);
    image->pitch = int(pitch);
    return 0;
}

TrackedBuffer::~TrackedBuffer()
{
    if (data_ != nullptr) TrackedFree(data_);
}

bool TrackedBuffer::Allocate(long long size)
{
    // A second block, a negative size, or a size above INT_MAX is refused, since TrackedAlloc
    // takes an int. A size of 0 succeeds with a null block.
    if (data_ != nullptr || size < 0 || size > INT_MAX) return false;
    if (size == 0) return true;
    data_ = static_cast<unsigned char*>(TrackedAlloc(int(size), "", 0));
    if (data_ == nullptr) return false;
    size_ = size_t(size);
    return true;
}

bool TrackedBuffer::ReadFrom(ByteSource& source, long long size)
{
    // If the read comes up short, the block stays allocated until the destructor frees it.
    return Allocate(size) && ReadExact(source, data_, size_);
}

namespace {

// The library's own blocks (chunk data, row buffers, inflate state) never need much
// more than the file holds; a block that claims more is refused before allocating.
constexpr long long kLibraryWorkingMemory = 4 << 20;

// One session is passed as the user pointer to every callback. The file length caps the library's
// allocations.
struct CodecSession {
    ByteSource* source;
    long long length;
    PixelImage* image;
};

size_t ReadForCodec(void* user, void* buffer, size_t size)
{
    ByteSource& source = *static_cast<CodecSession*>(user)->source;
    return source.read(buffer, 1, size, source.user);
}

void* AllocateForCodec(void* user, size_t size)
{
    const auto* session = static_cast<const CodecSession*>(user);
    // A 100 KB file allows blocks up to about 100 KB plus 4 MiB (4 << 20 = 4,194,304 bytes).
    // Anything larger, or above INT_MAX, returns null.
    if (size > INT_MAX || (long long)size > session->length + kLibraryWorkingMemory) return nullptr;
    return TrackedAlloc(int(size), "", 0);
}

void ReleaseForCodec(void*, void* block) { TrackedFree(block); }

bool AcceptCodecSides(void*, uint32_t width, uint32_t height) { return ValidImageSides(width, height); }

void DescribeCodecPixels(const CodecImage& codec, PixelFormat* format)
{
    switch (codec.pixels) {
    case CodecPixels::Palette:
        CreatePaletteFormat(format);
        // Only the first paletteCount entries get their three colour bytes. The fourth byte keeps
        // what CreatePaletteFormat set.
        for (int i = 0; i < codec.paletteCount; ++i)
            for (int c = 0; c < 3; ++c) format->palette[i][c] = codec.palette[i][c];
        break;
    case CodecPixels::Grey: CreateGreyFormat(format); break;
    case CodecPixels::GreyAlpha:
        // Every colour channel reads the grey byte; the alpha byte is filler.
        CreateXrgb8Format(format);
        // Each pixel is two bytes: grey in the low byte, alpha in the high byte.
        format->bitsPerPixel = 16;
        format->bytesPerPixel = 2;
        format->redMask = format->greenMask = format->blueMask = 0xff;
        format->redShift = format->greenShift = format->blueShift = 0;
        format->fillerMask = 0xff00;
        format->fillerShift = 8;
        format->fillerWidth = 8;
        break;
    case CodecPixels::Bgr: CreateFullColorFormat(format); break;
    case CodecPixels::Bgra: CreateArgb8Format(format); break;
    }
}

unsigned char* PixelsForCodec(void* user, const CodecImage& codec)
{
    PixelImage* image = static_cast<CodecSession*>(user)->image;
    DescribeCodecPixels(codec, &image->format);
    // The library's own row size becomes the pitch. The block is not zeroed because the library
    // writes the rows into it.
    if (AttachPixelBlock(image, codec.width, codec.height, (long long)codec.rowBytes, 0) != 0) return nullptr;
    return image->pixels;
}

} // namespace

int DecodeWithCodec(ByteSource& source, PixelImage* image, ImageCodec codec)
{
    // The length is measured before rewinding, because the codec reads the whole file from byte 0.
    CodecSession session{&source, SourceLength(source), image};
    if (session.length < 0 || !SeekTo(source, 0)) return -1;
    const ImageCodecInput input{ReadForCodec, AllocateForCodec, ReleaseForCodec, &session};
    const ImageCodecOutput output{AcceptCodecSides, PixelsForCodec, &session};
    if (codec(input, output)) return 0;
    // A block handed out by PixelsForCodec before the failure is freed here.
    ReleasePixelImage(image);
    return -1;
}
