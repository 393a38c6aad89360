// Exact reads, positions and size checks for the image decoders.
#include "graphics/decoder_input.h"

#include "core/tracked_memory.h"

#include <climits>

bool ReadExact(ByteSource& source, void* buffer, size_t size)
{
    return size == 0 || source.read(buffer, 1, size, source.user) == size;
}

bool SeekTo(ByteSource& source, long long position)
{
    if (position < 0) return false;
    return source.seek(source.user, position, 0) == 0 && source.tell(source.user) == position;
}

long long SourceLength(ByteSource& source)
{
    const long long position = source.tell(source.user);
    if (position < 0 || source.seek(source.user, 0, 2) != 0) return -1;
    const long long length = source.tell(source.user);
    if (source.seek(source.user, position, 0) != 0) return -1;
    return length;
}

bool ValidImageSides(long long width, long long height)
{
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

int AttachPixelBlock(PixelImage* image, long long width, long long height, long long pitch, int zeroed)
{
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
    if (data_ != nullptr || size < 0 || size > INT_MAX) return false;
    if (size == 0) return true;
    data_ = static_cast<unsigned char*>(TrackedAlloc(int(size), "", 0));
    if (data_ == nullptr) return false;
    size_ = size_t(size);
    return true;
}

bool TrackedBuffer::ReadFrom(ByteSource& source, long long size)
{
    return Allocate(size) && ReadExact(source, data_, size_);
}
