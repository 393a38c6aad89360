// File access: every file the engine reads goes through one table of file
// functions. The default table looks for an archive (Data.KVA for the folder Data)
// before it reads a file from disk. File handles are non-zero ints; 0 means failure.
#pragma once

#include <korvex/core.h>

#include <cstddef>
#include <string>

struct FileDateTime {
    int year, month, day, hour, minute, second;
};

struct FindData {
    char name[260];
    int isDirectory;
    long long size;
    FileDateTime creationTime;
    FileDateTime lastWriteTime;
};

// The twelve replaceable file functions, in their fixed order.
struct FileFunctions {
    int (*Open)(const char* path, int useCache, int reserved, int asyncRead);
    int (*Close)(int handle);
    long long (*Tell)(int handle);
    int (*Seek)(int handle, long long offset, int origin);
    size_t (*Read)(void* buffer, size_t elementSize, size_t count, int handle);
    int (*AtEnd)(int handle);
    int (*IsIdle)(int handle);
    int (*SetDirectory)(const char* path);
    int (*GetDirectory)(char* buffer); // 256 characters
    int (*FindFirst)(const char* pattern, FindData* data);
    int (*FindNext)(int search, FindData* data);
    int (*FindClose)(int search);
};

// Copies a caller's table; with none installs the archive-aware set, or the plain
// disk set when archives are switched off.
void SetFileFunctions(const FileFunctions* table);

// The calls engine code makes, through the current table.
int FileOpen(const char* path, int useCache = 0, int reserved = 1, int asyncRead = 0);
int FileClose(int handle);
long long FileTell(int handle);
// origin 0 from the start, 1 from the current position, 2 from the end; 0 or -1.
int FileSeek(int handle, long long offset, int origin);
// Whole elements read.
size_t FileRead(void* buffer, size_t elementSize, size_t count, int handle);
// -1 once a read has met the end, else 0.
int FileAtEnd(int handle);
// 1 when no asynchronous read is pending.
int FileIsIdle(int handle);
// The file's size (seeks to the end and back), or -1.
long long FileSize(int handle);
int FileSetDirectory(const char* path);
int FileGetDirectory(char* buffer);
// A search handle, or -1 when nothing matches; "?" matches one character, "*" any run.
int FindFirst(const char* pattern, FindData* data);
int FindNext(int search, FindData* data);
int FindClose(int search);

// Why FileOpen fails for a path, in plain words: "no such file", "the file cannot be
// read", "not in the archive Data.KVA", "the archive Data.KVA does not open with the
// archive key (SetArchiveKeyString)", "the archive Data.KVA is damaged".
std::string DescribeOpenFailure(const char* path);
// Logs "load failed: <path>: <reason>", the line a failed load adds after its own
// text; returns -1.
int LogLoadFailure(const char* path, const std::string& reason);

// Archive settings, made before the files are opened.
void SetArchivesDisabled(int disabled);
void SetArchiveDiskFirst(int diskFirst);

// Start-up and shutdown of the archive layer: both close every archive no open file
// uses; stop also returns to the start-up directory.
void ArchiveLayerStart();
void ArchiveLayerStop();

// Archives held in memory (the caller's image is unscrambled in place and scrambled
// again by ArchiveClose). 0, or -1 when the image is no archive.
struct Archive;
int ArchiveOpenFromMemory(Archive*& archive, void* image, size_t size, const char* keyString);
// The member's data offset in the image and its stored size (compressed members are
// one compressed block for Decompress); 0, or -1 when absent.
int ArchiveFindMember(Archive* archive, const char* path, long long& offset, long long& size, bool* compressed = nullptr);
const unsigned char* ArchiveImage(Archive* archive);
void ArchiveClose(Archive* archive);

// Compressed blocks: a 9-byte header (decompressed size, compressed size including
// the header, key code) and the coded bytes.
constexpr size_t kCompressedHeaderSize = 9;
// A new, empty file in the temporary folder, open for writing (a descriptor for
// platform/platform_disk.h), and its full path; -1 on failure.
int CreateTemporaryFile(std::string& nameOut);
