// Reading a byte source exactly: whole headers, the source's size, the whole source.
#include "sound/decoders.h"

// A negative count fails without reading. The read uses 1-byte items, so its return equals the
// number of bytes read.
bool ReadExactly(const ByteSource& source, void* buffer, long long bytes)
{
    if (bytes < 0) return false;
    return source.read(buffer, 1, size_t(bytes), source.user) == size_t(bytes);
}

long long SourceSize(const ByteSource& source)
{
    // The size is the position after a seek with origin 2. The saved position is then restored so
    // the caller's reading place is unchanged, and either seek failing gives -1.
    const long long position = source.tell(source.user);
    if (source.seek(source.user, 0, 2) != 0) return -1;
    const long long size = source.tell(source.user);
    if (source.seek(source.user, position, 0) != 0) return -1;
    return size;
}

bool ReadWholeSource(const ByteSource& source, TrackedBlock& block, long long& size)
{
    size = SourceSize(source);
    // An empty or unmeasurable source fails before anything is allocated.
    if (size <= 0) return false;
    block = AllocateTrackedBlock(size);
    return block && ReadExactly(source, block.get(), size);
}
