// The file functions: the current table and its forwarding calls, the 512 file
// handles, and the archive-aware and disk-only opens with the operations they share.
#include "core/archive.h"
#include "core/file_layer.h"

#include "core/log.h"
#include "core/paths.h"
#include "platform/platform_file_io.h"

#include <cstring>
#include <mutex>

namespace {

constexpr int kMaxFiles = 512;
// Handles are the slot number with these tag bits set: slot 0 gives a non-zero handle, and a plain
// small int such as 3 lacks the tag and is rejected by EntryOf.
constexpr int kHandleTag = int(0xF0000000u);
constexpr int kSlotMask = 0x0FFFFFFF;

struct FileEntry {
    int inArchive = 0;
    DiskFile* diskFile = nullptr;
    ArchiveMemberReader member; // holds the archive index
};

struct FileTable {
    FileEntry* entries[kMaxFiles] = {};
    // Number of occupied slots; OpenFile checks it against kMaxFiles before scanning for a free
    // one.
    int count = 0;
    FileFunctions functions{};
};

FileTable fileTable;

// Null for an int without the tag, a slot at or above kMaxFiles, or a slot whose file was closed.
FileEntry* EntryOf(int handle)
{
    if ((handle & ~kSlotMask) != kHandleTag) return nullptr;
    const int slot = handle & kSlotMask;
    return slot < kMaxFiles ? fileTable.entries[slot] : nullptr;
}

bool OpenFromDisk(FileEntry& entry, const std::string& absolutePath, int useCache, int asyncRead)
{
    // The reserved argument passed to the disk layer is always 1.
    entry.diskFile = DiskFileOpen(TranslatePath(absolutePath).c_str(), useCache, 1, asyncRead);
    return entry.diskFile != nullptr;
}

enum class ArchiveOpenResult { Opened, Failed, NotCovered };

// NotCovered means no archive stands in for the path. When an archive covers it but the member
// will not open, the member is closed and inArchive cleared, so the entry no longer counts as an
// archive member.
ArchiveOpenResult OpenFromArchive(FileEntry& entry, const std::string& absolutePath, int asyncRead)
{
    std::string memberPath;
    const int index = ResolveArchive(absolutePath, memberPath);
    if (index < 0) return ArchiveOpenResult::NotCovered;
    entry.inArchive = 1;
    entry.member.archiveIndex = index;
    if (ArchiveMemberOpen(entry.member, ArchiveAt(index), memberPath, asyncRead) == 0) return ArchiveOpenResult::Opened;
    ArchiveMemberClose(entry.member);
    entry.inArchive = 0;
    return ArchiveOpenResult::Failed;
}

// With diskFirst a file present on disk wins and the archive is the fallback. Otherwise a covering
// archive decides alone: a path it covers but cannot open fails even when the file exists on disk;
// only NotCovered falls through to disk.
bool OpenEntry(FileEntry& entry, const char* path, int useCache, int asyncRead, bool archivesAllowed)
{
    const std::string absolutePath = AbsoluteFilePath(path);
    if (!archivesAllowed) return OpenFromDisk(entry, absolutePath, useCache, asyncRead);
    if (ArchiveLayerSettings().diskFirst)
        return OpenFromDisk(entry, absolutePath, useCache, asyncRead) ||
               OpenFromArchive(entry, absolutePath, asyncRead) == ArchiveOpenResult::Opened;
    switch (OpenFromArchive(entry, absolutePath, asyncRead)) {
    case ArchiveOpenResult::Opened: return true;
    case ArchiveOpenResult::Failed: return false;
    case ArchiveOpenResult::NotCovered: break;
    }
    return OpenFromDisk(entry, absolutePath, useCache, asyncRead);
}

int OpenFile(const char* path, int useCache, int asyncRead, bool archivesAllowed)
{
    // Because fewer than kMaxFiles entries are in use past this check, the scan below always stops
    // at a free slot inside the table.
    if (fileTable.count == kMaxFiles) {
        LogWrite("同時に開けるファイルの数が限界を超えました\n");
        return 0;
    }
    int slot = 0;
    while (fileTable.entries[slot] != nullptr) ++slot;
    FileEntry* entry = TrackedNew<FileEntry>();
    if (entry == nullptr) {
        LogWrite("ファイルの情報を格納するメモリの確保に失敗しました\n");
        return 0;
    }
    // A null path is refused only after the entry was allocated, so it is freed here as on a
    // failed open.
    if (path == nullptr || !OpenEntry(*entry, path, useCache, asyncRead, archivesAllowed)) {
        TrackedDelete(entry);
        return 0;
    }
    fileTable.entries[slot] = entry;
    ++fileTable.count;
    return slot | kHandleTag;
}

int ArchiveAwareOpen(const char* path, int useCache, int /*reserved*/, int asyncRead)
{
    return OpenFile(path, useCache, asyncRead, true);
}

int DiskOnlyOpen(const char* path, int useCache, int /*reserved*/, int asyncRead)
{
    return OpenFile(path, useCache, asyncRead, false);
}

// Archive members always close with 0; a disk file reports DiskFileClose's result. The slot is
// cleared and counted free for the next open.
int EngineFileClose(int handle)
{
    FileEntry* entry = EntryOf(handle);
    if (entry == nullptr) return -1;
    int result = 0;
    if (entry->inArchive) ArchiveMemberClose(entry->member);
    else result = DiskFileClose(entry->diskFile);
    TrackedDelete(entry);
    fileTable.entries[handle & kSlotMask] = nullptr;
    --fileTable.count;
    return result;
}

long long EngineFileTell(int handle)
{
    FileEntry* entry = EntryOf(handle);
    if (entry == nullptr) return -1;
    return entry->inArchive ? entry->member.position : DiskFileTell(entry->diskFile);
}

int EngineFileSeek(int handle, long long offset, int origin)
{
    FileEntry* entry = EntryOf(handle);
    if (entry == nullptr) return -1;
    return entry->inArchive ? ArchiveMemberSeek(entry->member, offset, origin) : DiskFileSeek(entry->diskFile, offset, origin);
}

size_t EngineFileRead(void* buffer, size_t elementSize, size_t count, int handle)
{
    FileEntry* entry = EntryOf(handle);
    if (entry == nullptr || buffer == nullptr) return 0;
    return entry->inArchive ? ArchiveMemberRead(entry->member, buffer, elementSize, count)
                            : DiskFileRead(buffer, elementSize, count, entry->diskFile);
}

int EngineFileAtEnd(int handle)
{
    FileEntry* entry = EntryOf(handle);
    if (entry == nullptr) return -1;
    // The archive reader's flag is turned into the -1 or 0 that the file calls use.
    return entry->inArchive ? (entry->member.atEnd ? -1 : 0) : DiskFileAtEnd(entry->diskFile);
}

int EngineFileIsIdle(int handle)
{
    FileEntry* entry = EntryOf(handle);
    // An unknown handle counts as idle, so a loop waiting on it ends.
    if (entry == nullptr) return 1;
    return entry->inArchive ? ArchiveMemberIsIdle(entry->member) : DiskFileIsIdle(entry->diskFile);
}

int EngineSetDirectory(const char* path)
{
    // 0 on success, -1 for a null path or when the platform refuses the directory.
    return path != nullptr && PlatformSetCurrentDirectory(TranslatePath(path)) ? 0 : -1;
}

// The current directory into a buffer of 256 characters; -1 when it does not fit.
int EngineGetDirectory(char* buffer)
{
    constexpr size_t kBufferSize = 256;
    const std::string current = PlatformCurrentDirectory();
    // The string needs room for its terminator: 255 characters fit, 256 do not. An empty result is
    // also treated as failure.
    if (buffer == nullptr || current.empty() || current.size() >= kBufferSize) {
        if (buffer != nullptr) buffer[0] = '\0';
        return -1;
    }
    std::memcpy(buffer, current.c_str(), current.size() + 1);
    return 0;
}

// The two tables differ only in Open and FindFirst: the disk-only ones never consult archives.
const FileFunctions kArchiveAwareFunctions = {ArchiveAwareOpen, EngineFileClose, EngineFileTell, EngineFileSeek,
                                              EngineFileRead, EngineFileAtEnd, EngineFileIsIdle, EngineSetDirectory,
                                              EngineGetDirectory, ArchiveFindFirst, EngineFindNext, EngineFindClose};
const FileFunctions kDiskOnlyFunctions = {DiskOnlyOpen, EngineFileClose, EngineFileTell, EngineFileSeek,
                                          EngineFileRead, EngineFileAtEnd, EngineFileIsIdle, EngineSetDirectory,
                                          EngineGetDirectory, DiskFindFirst, EngineFindNext, EngineFindClose};

// The file layer is used by the main thread, the stream refill thread and the workers
// that read prepared files; one call at a time goes through it.
std::recursive_mutex fileLayerLock;

const FileFunctions& Current()
{
    // The default table is installed on first use; SetFileFunctions takes the same lock again
    // while CallLocked holds it, which is why the lock is recursive.
    if (fileTable.functions.Open == nullptr) SetFileFunctions(nullptr);
    return fileTable.functions;
}

} // namespace

void SetFileFunctions(const FileFunctions* table)
{
    const std::lock_guard guard(fileLayerLock);
    // The caller's table is copied, so it need not outlive the call; with null the choice follows
    // archivesDisabled as it stands now.
    if (table != nullptr) fileTable.functions = *table;
    else fileTable.functions = ArchiveLayerSettings().archivesDisabled ? kDiskOnlyFunctions : kArchiveAwareFunctions;
}

namespace {

// One call through the current table, under the file layer's lock.
template <auto Function, typename... Arguments>
auto CallLocked(Arguments... arguments)
{
    const std::lock_guard guard(fileLayerLock);
    // The guard spans the whole call through the table.
    return (Current().*Function)(arguments...);
}

} // namespace

int FileOpen(const char* path, int useCache, int reserved, int asyncRead)
{
    return CallLocked<&FileFunctions::Open>(path, useCache, reserved, asyncRead);
}
int FileClose(int handle) { return CallLocked<&FileFunctions::Close>(handle); }
long long FileTell(int handle) { return CallLocked<&FileFunctions::Tell>(handle); }
int FileSeek(int handle, long long offset, int origin) { return CallLocked<&FileFunctions::Seek>(handle, offset, origin); }
size_t FileRead(void* buffer, size_t elementSize, size_t count, int handle)
{
    return CallLocked<&FileFunctions::Read>(buffer, elementSize, count, handle);
}
int FileAtEnd(int handle) { return CallLocked<&FileFunctions::AtEnd>(handle); }
int FileIsIdle(int handle) { return CallLocked<&FileFunctions::IsIdle>(handle); }
int FileSetDirectory(const char* path) { return CallLocked<&FileFunctions::SetDirectory>(path); }
int FileGetDirectory(char* buffer) { return CallLocked<&FileFunctions::GetDirectory>(buffer); }
int FindFirst(const char* pattern, FindData* data) { return CallLocked<&FileFunctions::FindFirst>(pattern, data); }
int FindNext(int search, FindData* data) { return CallLocked<&FileFunctions::FindNext>(search, data); }
int FindClose(int search) { return CallLocked<&FileFunctions::FindClose>(search); }

// Example: at position 100 in a 5000-byte file the seek to the end reads 5000, then the position
// is set back to 100. A failed first tell or seek returns -1 before anything moves.
long long FileSize(int handle)
{
    const long long position = FileTell(handle);
    if (position < 0 || FileSeek(handle, 0, 2) != 0) return -1;
    const long long size = FileTell(handle);
    FileSeek(handle, position, 0);
    return size;
}
