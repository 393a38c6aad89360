// Open archives: the table of archives opened by path with their reference counts,
// archives held in a caller's memory image, and raw reads of archive bytes.
#include "core/archive.h"

#include "core/run_state.h"
#include "core/files.h"

#include <climits>
#include <cstring>

namespace {

// Keeps a fixed table of archives opened by path, each with a reference count. ArchiveOpenByPath
// reuses an entry with a matching path or reads a new header and directory block, and only
// ArchiveCloseUnreferenced destroys table entries. ArchiveStartRead checks bounds and issues a
// read, ArchiveFinishRead waits and unscrambles at the read's file position, and ArchiveReadRaw
// runs the two together. Archives opened from memory stay outside the table: their image is
// unscrambled in place, read by plain copies, and scrambled back when the archive is destroyed.
struct ArchiveTable {
    Archive* archives[kMaxArchives] = {};
    // Slots may be null anywhere in the array, and count is the number of non-null slots.
    int count = 0;
    // The index of the archive ResolveArchive tries first, or -1 when there is none.
    int remembered = -1;
};

ArchiveTable archiveTable;

void DestroyArchive(Archive* archive)
{
    if (archive->file != nullptr) DiskFileClose(archive->file);
    // A caller's buffer was unscrambled in place when it was opened, so scrambling it again
    // restores the caller's original bytes.
    if (archive->imageIsCallerBuffer) ArchiveScramble(archive->image, size_t(archive->fileSize), 0, archive->key);
    TrackedDelete(archive);
}

// Reads the header and directory block of an archive file; null when it is no archive.
Archive* ReadArchiveFile(const std::string& path)
{
    DiskFile* file = DiskFileOpen(path.c_str(), 0, 1, 1);
    if (file == nullptr) return nullptr;
    Archive* archive = TrackedNew<Archive>();
    if (archive == nullptr) {
        DiskFileClose(file);
        return nullptr;
    }
    archive->file = file;
    archive->fileSize = DiskFileSize(file);
    // 28 bytes is the largest header size. A shorter file reads only what it has, and the later
    // checks reject it.
    unsigned char header[28];
    const size_t headerRead = archive->fileSize < 28 ? size_t(archive->fileSize) : sizeof header;
    const char* keyString = ArchiveLayerSettings().archiveKeyString.c_str();
    // The read is split into ArchiveStartRead and DiskFileWait instead of using ArchiveReadRaw,
    // because no key is chosen yet and ArchiveFinishRead would unscramble with that unset key. The
    // header is unscrambled once ArchiveChooseKey has set the key.
    bool ok = ArchiveStartRead(*archive, 0, header, headerRead) && DiskFileWait(file) == (long long)headerRead &&
              ArchiveChooseKey(header, headerRead, keyString, archive->key);
    if (ok) {
        ArchiveScramble(header, headerRead, 0, archive->key);
        ok = ArchiveParseHeader(header, headerRead, archive->fileSize, archive->header) == 0;
    }
    if (ok) {
        archive->directory = AllocateTrackedBlock(archive->header.directorySize);
        // ArchiveReadRaw unscrambles the block at its own file position, so the key phase matches.
        ok = archive->directory && ArchiveReadRaw(*archive, archive->header.directoryOffset, archive->directory.get(),
                                                  archive->header.directorySize);
    }
    if (!ok) {
        DestroyArchive(archive);
        return nullptr;
    }
    // The path is set only on success. ArchiveOpenByPath compares against it to reuse an archive
    // that is already open.
    archive->path = path;
    return archive;
}

ArchiveSettings& Settings()
{
    // One settings object serves the whole process and is created on first use.
    static ArchiveSettings settings;
    return settings;
}

} // namespace

const ArchiveSettings& ArchiveLayerSettings() { return Settings(); }

bool ArchiveStartRead(Archive& archive, long long position, void* buffer, size_t size)
{
    // The range must lie inside the file. Comparing against fileSize - position avoids overflow.
    if (position < 0 || (unsigned long long)position > (unsigned long long)archive.fileSize ||
        size > (unsigned long long)(archive.fileSize - position))
        return false;
    if (archive.memoryResident) {
        // Memory images are already unscrambled, so this copy is final.
        std::memcpy(buffer, archive.image + position, size);
        return true;
    }
    if (size == 0) return true;
    // The disk file is seeked only when its position differs from the one wanted.
    if (DiskFileTell(archive.file) != position && DiskFileSeek(archive.file, position, 0) != 0) return false;
    return DiskFileRead(buffer, 1, size, archive.file) == size;
}

bool ArchiveFinishRead(Archive& archive, long long position, void* buffer, size_t size)
{
    // Only disk reads are unscrambled here, and a zero-length read is complete at once.
    if (archive.memoryResident || size == 0) return true;
    if (DiskFileWait(archive.file) != (long long)size) return false;
    ArchiveScramble(buffer, size, position, archive.key);
    return true;
}

bool ArchiveReadRaw(Archive& archive, long long position, void* buffer, size_t size)
{
    // Any member still waiting on this archive is finished first, so only one read is outstanding
    // on the file.
    if (archive.pendingReader != nullptr) ArchiveMemberFinish(*archive.pendingReader);
    return ArchiveStartRead(archive, position, buffer, size) && ArchiveFinishRead(archive, position, buffer, size);
}

int ArchiveOpenByPath(const std::string& path, const std::string& folder)
{
    for (int i = 0; i < kMaxArchives; ++i) {
        // An archive already open under the same path gains a reference and keeps its slot.
        if (archiveTable.archives[i] != nullptr && archiveTable.archives[i]->path == path) {
            ++archiveTable.archives[i]->referenceCount;
            return i;
        }
    }
    // A full table first closes archives that have no references. If none could be closed, the
    // open fails.
    if (archiveTable.count == kMaxArchives) ArchiveCloseUnreferenced();
    if (archiveTable.count == kMaxArchives) return -1;
    Archive* archive = ReadArchiveFile(path);
    if (archive == nullptr) return -1;
    archive->folder = folder;
    archive->referenceCount = 1;
    int slot = 0;
    while (archiveTable.archives[slot] != nullptr) ++slot;
    archiveTable.archives[slot] = archive;
    ++archiveTable.count;
    return slot;
}

Archive* ArchiveAt(int index)
{
    return index >= 0 && index < kMaxArchives ? archiveTable.archives[index] : nullptr;
}

void ArchiveRelease(int index)
{
    // An archive whose count drops to zero stays open until ArchiveCloseUnreferenced runs.
    if (Archive* archive = ArchiveAt(index)) --archive->referenceCount;
}

void ArchiveCloseUnreferenced()
{
    for (int i = 0; i < kMaxArchives; ++i) {
        Archive* archive = archiveTable.archives[i];
        if (archive == nullptr || archive->referenceCount > 0) continue;
        DestroyArchive(archive);
        archiveTable.archives[i] = nullptr;
        --archiveTable.count;
        // The remembered index is cleared when its archive is destroyed, so it never names an
        // empty slot.
        if (archiveTable.remembered == i) archiveTable.remembered = -1;
    }
}

int ArchiveRemembered() { return archiveTable.remembered; }

void ArchiveRemember(int index) { archiveTable.remembered = index; }

void ArchiveLayerStart()
{
    SetFileFunctions(nullptr);
    ArchiveCloseUnreferenced();
}

void ArchiveLayerStop()
{
    const std::string& start = CurrentRunState().startDirectory;
    if (!start.empty()) FileSetDirectory(start.c_str());
    ArchiveCloseUnreferenced();
}

void SetArchivesDisabled(int disabled) { Settings().archivesDisabled = disabled; }
void SetArchiveDiskFirst(int diskFirst) { Settings().diskFirst = diskFirst; }
// A null key string is stored as empty, and ArchiveKeyFromString turns an empty string into the
// default key.
void SetArchiveKeyString(const char* keyString) { Settings().archiveKeyString = keyString ? keyString : ""; }
void ResetArchiveSettings() { Settings() = ArchiveSettings(); }

int ArchiveOpenFromMemory(Archive*& archiveOut, void* image, size_t size, const char* keyString)
{
    archiveOut = nullptr;
    auto* bytes = static_cast<unsigned char*>(image);
    ArchiveKey key;
    // Images above INT_MAX bytes are refused. The key is chosen on the bytes while they are still
    // scrambled.
    if (bytes == nullptr || size > (size_t)INT_MAX || !ArchiveChooseKey(bytes, size, keyString, key)) return -1;
    Archive* archive = TrackedNew<Archive>();
    if (archive == nullptr) return -1;
    archive->key = key;
    archive->image = bytes;
    archive->fileSize = (long long)size;
    archive->memoryResident = 1;
    archive->imageIsCallerBuffer = 1;
    // The whole image is unscrambled in place. imageIsCallerBuffer is already set, so a failure
    // below scrambles the image back through DestroyArchive.
    ArchiveScramble(bytes, size, 0, key);
    bool ok = ArchiveParseHeader(bytes, size, archive->fileSize, archive->header) == 0;
    if (ok) {
        archive->directory = AllocateTrackedBlock(archive->header.directorySize);
        ok = archive->directory != nullptr;
    }
    if (!ok) {
        DestroyArchive(archive);
        return -1;
    }
    // ArchiveParseHeader has checked that the block lies within the image, so this copy stays
    // inside it.
    std::memcpy(archive->directory.get(), bytes + archive->header.directoryOffset, archive->header.directorySize);
    // This archive is not placed in the table, and the caller releases it with ArchiveClose.
    archiveOut = archive;
    return 0;
}

int ArchiveFindMember(Archive* archive, const char* path, long long& offset, long long& size, bool* compressed)
{
    ArchiveFileEntry entry;
    if (archive == nullptr || path == nullptr || !ArchiveLookup(*archive, path, false, entry)) return -1;
    const bool isCompressed = entry.IsCompressed(archive->header.version);
    // Member data offsets are relative to the header's data offset. The returned offset counts
    // from the start of the file or image.
    const long long start = (long long)archive->header.dataOffset + entry.dataOffset;
    const long long stored = isCompressed ? entry.compressedSize : entry.size;
    // A member that runs past the end of the archive is reported as not found.
    if (start + stored > archive->fileSize) return -1;
    offset = start;
    size = stored;
    if (compressed != nullptr) *compressed = isCompressed;
    return 0;
}

const unsigned char* ArchiveImage(Archive* archive) { return archive == nullptr ? nullptr : archive->image; }

void ArchiveClose(Archive* archive)
{
    if (archive != nullptr) DestroyArchive(archive);
}
