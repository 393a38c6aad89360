// Windows file handles behind the C runtime descriptors the engine's platform calls pass
// around, and the file facts more than one of them needs.
#pragma once

#include <cstddef>
#include <cstdint>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// A descriptor that owns `handle` (closed with _close), or -1 with the handle closed.
int DescriptorForHandle(HANDLE handle, bool writable);
// The handle behind a descriptor; INVALID_HANDLE_VALUE for one that is not open.
HANDLE HandleOfDescriptor(int descriptor);
// Writes all `count` bytes at the handle's position; false (errno set) on failure.
bool WriteWholeBuffer(HANDLE handle, const void* data, size_t count);
// A file time as seconds since 1970.
int64_t SecondsSince1970(const FILETIME& time);
