// A byte source: the form in which the image and audio decoders read, over an open
// engine file or over a block of memory. The decoders never close a source: whoever
// made it does.
#pragma once

#include <cstddef>

struct ByteSource {
    long long (*tell)(void* user);
    // origin 0: from the start, 1: from the current position, 2: from the end.
    int (*seek)(void* user, long long offset, int origin);
    // Reads up to `count` elements of `elementSize` bytes; returns the number read.
    size_t (*read)(void* buffer, size_t elementSize, size_t count, void* user);
    int (*atEnd)(void* user);
    int (*isReady)(void* user);
    int (*close)(void* user);
    void* user;
};

// A source over an engine file handle; closing it closes the file.
ByteSource FileByteSource(int fileHandle);

// A source over `size` bytes at `data` (not copied; the caller keeps them alive).
// Its reader is a tracked allocation; `user` is null when that allocation failed.
ByteSource MemoryByteSource(const void* data, size_t size);
