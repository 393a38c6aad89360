// Archives inside the engine: the record of an open archive, the table of archives
// opened by path, directory lookup and member readers. Files, search and the fuzz
// targets use this; games use core/files.h.
#pragma once

#include "core/archive_key.h"
#include "core/disk_file.h"
#include "core/tracked_object.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kArchiveNone = 0xFFFFFFFF;
constexpr uint32_t kArchiveDirectoryAttribute = 0x10;
constexpr int kMaxArchives = 512;

struct ArchiveHeader {
    uint32_t version;
    uint32_t directorySize;
    uint32_t dataOffset;
    uint32_t directoryOffset;
    uint32_t fileTableOffset;
    uint32_t directoryTableOffset;
    uint32_t codePage; // 932, 936, 949 or 950; 0 for the system's
};

struct ArchiveFileEntry {
    uint32_t nameOffset;
    uint32_t attributes;
    uint64_t creationTime; // FILETIME: 100 ns units since 1601
    uint64_t accessTime;
    uint64_t writeTime;
    uint32_t dataOffset; // a directory's: its entry in the directory table
    uint32_t size;
    uint32_t compressedSize; // kArchiveNone when stored
    bool IsDirectory() const { return (attributes & kArchiveDirectoryAttribute) != 0; }
    bool IsCompressed(uint32_t version) const { return version >= 2 && compressedSize != kArchiveNone; }
};

struct ArchiveDirectoryEntry {
    uint32_t parent;
    uint32_t count;
    uint32_t firstFile;
};

struct Archive {
    int referenceCount = 0;
    std::string path;   // the archive file it was opened from
    std::string folder; // the folder it stands in for, "/" separated
    ArchiveKey key{};
    ArchiveHeader header{};
    TrackedBlock directory; // the decoded directory block
    // On disk: the archive file, read by an access thread.
    DiskFile* file = nullptr;
    long long fileSize = 0;
    // In memory: the caller's image, unscrambled while the archive is open.
    int memoryResident = 0;
    int imageIsCallerBuffer = 0;
    unsigned char* image = nullptr;
    // A member whose compressed bytes are still arriving; it is finished before
    // the archive file is read for anything else.
    struct ArchiveMemberReader* pendingReader = nullptr;
};

// Header checks and the directory block: 0, or -1 when the bytes are no archive.
// `plain` holds the first bytes of the file (unscrambled by the caller).
int ArchiveParseHeader(const unsigned char* plain, size_t available, long long fileSize, ArchiveHeader& header);
// Unscrambles the first 8 bytes with the configured key, then the fallback key;
// false when neither gives the magic.
bool ArchiveChooseKey(const unsigned char* stored, size_t available, const char* keyString, ArchiveKey& key);
size_t ArchiveHeaderSize(uint32_t version);

// A name as the archive searches for it: ASCII letters upper-cased, multi-byte
// characters unchanged, 1 to 4 zero bytes to a multiple of 4; and its checksum.
std::string ArchiveSearchName(const std::string& name, int codePage);
uint32_t ArchiveNameChecksum(const std::string& searchName);

// Directory access; every offset is checked against the directory block.
bool ArchiveReadFileEntry(const Archive& archive, uint64_t offset, ArchiveFileEntry& entry);
bool ArchiveReadDirectoryEntry(const Archive& archive, uint64_t offset, ArchiveDirectoryEntry& entry);
// True when all of a directory's file entries lie inside the directory block.
bool ArchiveDirectoryFits(const Archive& archive, const ArchiveDirectoryEntry& directory);
bool ArchiveListingName(const Archive& archive, uint32_t nameOffset, std::string& name);
size_t ArchiveFileEntrySize(const Archive& archive);
// Finds a member ("\" or "/" separated, from the root); with `wantDirectory` a folder.
bool ArchiveLookup(const Archive& archive, const std::string& memberPath, bool wantDirectory, ArchiveFileEntry& entry);
// The directory entry offset of a folder path ("" is the root), or kArchiveNone.
uint32_t ArchiveLookupDirectory(const Archive& archive, const std::string& folderPath);

// Reads `size` bytes at archive file position `position` and unscrambles them;
// false unless every byte arrived. The asynchronous form only starts the read and
// ArchiveFinishRead waits for it.
bool ArchiveReadRaw(Archive& archive, long long position, void* buffer, size_t size);
bool ArchiveStartRead(Archive& archive, long long position, void* buffer, size_t size);
bool ArchiveFinishRead(Archive& archive, long long position, void* buffer, size_t size);

// Settings of the archive layer.
struct ArchiveSettings {
    int archivesDisabled = 0;
    int diskFirst = 0;
    std::string archiveKeyString; // empty: the default key
};
const ArchiveSettings& ArchiveLayerSettings();
// Puts every archive setting back to its default (the setters are in core/files.h).
void ResetArchiveSettings();

// The table of archives opened by path. Opening takes one reference for the caller.
int ArchiveOpenByPath(const std::string& path, const std::string& folder);
Archive* ArchiveAt(int index);
void ArchiveRelease(int index);
void ArchiveCloseUnreferenced();
// The last archive a path resolved to, or -1.
int ArchiveRemembered();
void ArchiveRemember(int index);

// A member open for reading.
struct ArchiveMemberReader {
    int archiveIndex = -1;
    Archive* archive = nullptr;
    ArchiveFileEntry entry{};
    long long position = 0;
    int atEnd = 0;
    TrackedBlock decompressed;
    TrackedBlock compressed; // read in the background, decoded at first use
    int pendingDecompress = 0;
};

// 0, or -1 when the member is absent, damaged or cannot be read.
int ArchiveMemberOpen(ArchiveMemberReader& member, Archive* archive, const std::string& memberPath, int asyncRead);
size_t ArchiveMemberRead(ArchiveMemberReader& member, void* buffer, size_t elementSize, size_t count);
int ArchiveMemberSeek(ArchiveMemberReader& member, long long offset, int origin);
int ArchiveMemberIsIdle(ArchiveMemberReader& member);
// Completes a background read and decompression; 0 or -1.
int ArchiveMemberFinish(ArchiveMemberReader& member);
void ArchiveMemberClose(ArchiveMemberReader& member);
