// A file read from disk. Opened with a cache or for asynchronous reading, it gets an
// access thread of its own: the caller posts one command at a time (open, close,
// read, seek, end) and the thread carries it out; with a cache the thread reads up to
// 128 KB ahead while it waits.
#pragma once

#include <cstddef>

struct DiskFile;

constexpr long long kDiskFileCacheSize = 128 * 1024;

// The file, or null when it cannot be opened (missing files fail silently; thread
// and cache failures are logged). Files larger than INT_MAX bytes are refused.
DiskFile* DiskFileOpen(const char* path, int useCache, int reserved, int asyncRead);
// 0, or -1 when closing the file failed. The object is freed either way.
int DiskFileClose(DiskFile* file);
long long DiskFileTell(DiskFile* file);
// origin 0 start, 1 current, 2 end; any other origin takes `offset` as the position.
// A target past the end is kept; a target below 0 is refused with -1.
int DiskFileSeek(DiskFile* file, long long offset, int origin);
// Whole elements read. With asyncRead the read goes on in the background: the count
// is the one requested and DiskFileWait tells how many bytes arrived.
size_t DiskFileRead(void* buffer, size_t elementSize, size_t count, DiskFile* file);
int DiskFileAtEnd(DiskFile* file);
int DiskFileIsIdle(DiskFile* file);
long long DiskFileSize(const DiskFile* file);
// Waits until the file is idle; the bytes the last read delivered (-1 when it failed).
long long DiskFileWait(DiskFile* file);
