// Disk access for the file layer: read-only files read at explicit positions,
// folder listings, local time and exclusively created temporary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// True when something (a file, a folder) exists at the path.
bool PlatformPathExists(const std::string& path);
// Opens a regular file for reading; the descriptor, or -1 (missing, a folder, no access).
int PlatformOpenForReading(const std::string& path);
// The file's size in bytes, or -1.
long long PlatformDescriptorSize(int descriptor);
// Reads up to `count` bytes at `position`; the bytes read (short only at the end), or -1.
long long PlatformReadAt(int descriptor, void* buffer, size_t count, long long position);
// Writes all `count` bytes at the current position; false on failure.
bool PlatformWriteAll(int descriptor, const void* data, size_t count);
// 0, or -1 when closing failed.
int PlatformCloseDescriptor(int descriptor);

struct PlatformDirectoryEntry {
    std::string name;
    bool isDirectory = false;
    long long size = 0;
    int64_t modifiedSeconds = 0; // seconds since 1970
};
// The entries of a folder ("." and ".." excluded), sorted by name; false when the
// folder cannot be read.
bool PlatformListDirectory(const std::string& folder, std::vector<PlatformDirectoryEntry>& entries);

struct PlatformLocalDateTime {
    int year, month, day, hour, minute, second;
};
// Seconds since 1970 as local date and time; all zero when they cannot be converted.
PlatformLocalDateTime PlatformToLocalTime(int64_t seconds);

// Creates a new, empty file open for writing (mode 0600) in $TMPDIR, or /tmp, with a
// unique name beginning with `prefix`; the descriptor and its full path, or -1.
int PlatformCreateTemporaryFile(const std::string& prefix, std::string& pathOut);
