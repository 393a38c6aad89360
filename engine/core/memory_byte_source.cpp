// The byte source over a block of memory. Reading at the end sets the end flag and
// returns 0; when less than one element remains, the remaining bytes are copied, the
// rest of the element is zero-filled, and they count as one element.
#include "core/byte_source.h"

#include "core/seek_target.h"
#include "core/tracked_memory.h"

#include <cstring>

namespace {

// atEnd is set by a read with nothing left and cleared by any seek, so it reports a failed read
// rather than position equal to size.
struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t position;
    int atEnd;
};

MemoryReader* ReaderOf(void* user) { return static_cast<MemoryReader*>(user); }

long long MemoryTell(void* user) { return (long long)ReaderOf(user)->position; }

int MemorySeek(void* user, long long offset, int origin)
{
    MemoryReader* reader = ReaderOf(user);
    long long target;
    // When SeekTarget rejects the request, a negative offset lands at the start and any other at
    // the end.
    if (!SeekTarget((long long)reader->position, (long long)reader->size, offset, origin, target))
        target = offset < 0 ? 0 : (long long)reader->size;
    if (target < 0) target = 0;
    // Clamped to the block: a seek never fails and position stays within 0 to size.
    if ((unsigned long long)target > reader->size) target = (long long)reader->size;
    reader->position = size_t(target);
    reader->atEnd = 0;
    return 0;
}

size_t MemoryRead(void* buffer, size_t elementSize, size_t count, void* user)
{
    MemoryReader* reader = ReaderOf(user);
    const size_t remaining = reader->size - reader->position;
    if (remaining == 0 || elementSize == 0 || count == 0) {
        if (remaining == 0) reader->atEnd = 1;
        return 0;
    }
    // With 3 bytes left and an element of 4, the 3 bytes and one zero byte fill the element and 1
    // is returned; atEnd rises only on the next read.
    if (remaining < elementSize) {
        std::memcpy(buffer, reader->data + reader->position, remaining);
        std::memset(static_cast<unsigned char*>(buffer) + remaining, 0, elementSize - remaining);
        reader->position = reader->size;
        reader->atEnd = 0;
        return 1;
    }
    // Whole elements only: with 10 bytes left, elements of 4 and count 5, two elements are copied
    // and the last 2 bytes wait for the partial path.
    size_t whole = remaining / elementSize;
    if (whole > count) whole = count;
    std::memcpy(buffer, reader->data + reader->position, whole * elementSize);
    reader->position += whole * elementSize;
    return whole;
}

int MemoryAtEnd(void* user) { return ReaderOf(user)->atEnd; }

int MemoryIsReady(void*) { return 1; }

int MemoryClose(void* user)
{
    TrackedFree(user);
    return 0;
}

} // namespace

ByteSource MemoryByteSource(const void* data, size_t size)
{
    auto* reader = static_cast<MemoryReader*>(TrackedAllocZero(int(sizeof(MemoryReader)), "", 0));
    if (reader != nullptr) *reader = {static_cast<const unsigned char*>(data), size, 0, 0};
    return {MemoryTell, MemorySeek, MemoryRead, MemoryAtEnd, MemoryIsReady, MemoryClose, reader};
}
