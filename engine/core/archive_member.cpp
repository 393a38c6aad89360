// Reading one member of an archive. Stored members are read on demand; compressed
// members are decompressed whole when opened (or, when read in the background, at
// the first access that needs them) so that reads are plain copies.
#include "core/archive.h"

#include "core/files.h"
#include <korvex/formats/compression.h>
#include "core/seek_target.h"

#include <climits>
#include <cstring>

namespace {

// Opens, reads, seeks and closes one member through an ArchiveMemberReader. ArchiveMemberOpen
// finds the entry. For a compressed member it either reads and decompresses the stored bytes, or
// starts a background read and records the reader as the archive's pending reader.
// ArchiveMemberFinish completes that read and the decompression. Reads of compressed members call
// it first, and ArchiveReadRaw calls it for any pending reader before touching the file, so each
// archive has at most one such read outstanding. Stored members are read straight from the archive
// on each call.
long long MemberDataStart(const ArchiveMemberReader& member)
{
    return (long long)member.archive->header.dataOffset + member.entry.dataOffset;
}

int DecompressMember(ArchiveMemberReader& member)
{
    member.decompressed = AllocateTrackedBlock(member.entry.size);
    const bool ok = member.decompressed &&
                    Decompress(member.compressed.get(), member.entry.compressedSize, member.decompressed.get(),
                               member.entry.size) == (int)member.entry.size;
    // The compressed buffer is freed on success and on failure. A result of any length other than
    // the entry's size counts as a failure.
    member.compressed.reset();
    if (!ok) member.decompressed.reset();
    return ok ? 0 : -1;
}

} // namespace

int ArchiveMemberOpen(ArchiveMemberReader& member, Archive* archive, const std::string& memberPath, int asyncRead)
{
    member.archive = archive;
    if (!ArchiveLookup(*archive, memberPath, false, member.entry)) return -1;
    const ArchiveFileEntry& entry = member.entry;
    const bool compressed = entry.IsCompressed(archive->header.version);
    const long long stored = compressed ? entry.compressedSize : entry.size;
    // Sizes above INT_MAX are refused, and the stored bytes must end inside the archive file.
    if (entry.size > uint32_t(INT_MAX) || stored > INT_MAX || MemberDataStart(member) + stored > archive->fileSize) return -1;
    // A stored member reads nothing at open.
    if (!compressed) return 0;

    member.compressed = AllocateTrackedBlock(stored);
    if (!member.compressed) return -1;
    // Memory-resident archives always decompress at once, because their bytes are copied
    // immediately.
    if (asyncRead && !archive->memoryResident) {
        // A reader already waiting on this archive is completed first, since the archive records
        // only one pending reader.
        if (archive->pendingReader != nullptr) ArchiveMemberFinish(*archive->pendingReader);
        if (!ArchiveStartRead(*archive, MemberDataStart(member), member.compressed.get(), size_t(stored))) return -1;
        member.pendingDecompress = 1;
        archive->pendingReader = &member;
        return 0;
    }
    if (!ArchiveReadRaw(*archive, MemberDataStart(member), member.compressed.get(), size_t(stored))) return -1;
    return DecompressMember(member);
}

int ArchiveMemberFinish(ArchiveMemberReader& member)
{
    // When nothing is pending, a compressed member without decompressed data means an earlier step
    // failed.
    if (!member.pendingDecompress) return member.entry.IsCompressed(member.archive->header.version) && !member.decompressed ? -1 : 0;
    member.pendingDecompress = 0;
    member.archive->pendingReader = nullptr;
    // ArchiveFinishRead waits for the bytes and unscrambles them at the member's file position.
    if (!ArchiveFinishRead(*member.archive, MemberDataStart(member), member.compressed.get(), member.entry.compressedSize)) {
        member.compressed.reset();
        return -1;
    }
    return DecompressMember(member);
}

size_t ArchiveMemberRead(ArchiveMemberReader& member, void* buffer, size_t elementSize, size_t count)
{
    const long long size = member.entry.size;
    if (elementSize == 0 || count == 0 || member.position >= size) {
        member.atEnd = 1;
        return 0;
    }
    // Only whole elements are returned. With 10 bytes, position 4, element size 4 and count 5, one
    // element (4 bytes) is copied and the position becomes 8. The next call finds no whole element
    // left and sets atEnd.
    const unsigned long long wholeLeft = (unsigned long long)(size - member.position) / elementSize;
    if (wholeLeft == 0) {
        member.atEnd = 1;
        return 0;
    }
    const size_t elements = wholeLeft < count ? size_t(wholeLeft) : count;
    const size_t bytes = elements * elementSize;
    if (member.entry.IsCompressed(member.archive->header.version)) {
        // The first read of a member opened in the background completes its decompression here.
        if (ArchiveMemberFinish(member) != 0) return 0;
        std::memcpy(buffer, member.decompressed.get() + member.position, bytes);
    } else if (!ArchiveReadRaw(*member.archive, MemberDataStart(member) + member.position, buffer, bytes)) {
        return 0;
    }
    member.position += (long long)bytes;
    return elements;
}

int ArchiveMemberSeek(ArchiveMemberReader& member, long long offset, int origin)
{
    long long target;
    // When SeekTarget fails, the position goes to the start for a negative offset and to the end
    // otherwise. The result is then clamped to [0, size].
    if (!SeekTarget(member.position, member.entry.size, offset, origin, target)) target = offset < 0 ? 0 : member.entry.size;
    if (target < 0) target = 0;
    if (target > (long long)member.entry.size) target = member.entry.size;
    member.position = target;
    // Every seek clears atEnd and reports success.
    member.atEnd = 0;
    return 0;
}

int ArchiveMemberIsIdle(ArchiveMemberReader& member)
{
    // Only a member whose background read is still running on the disk file reports busy.
    return member.pendingDecompress && !DiskFileIsIdle(member.archive->file) ? 0 : 1;
}

void ArchiveMemberClose(ArchiveMemberReader& member)
{
    // A pending read is finished so the archive's pending reader is not left pointing at this
    // member.
    if (member.pendingDecompress) ArchiveMemberFinish(member);
    member.decompressed.reset();
    member.compressed.reset();
    ArchiveRelease(member.archiveIndex);
    // Setting -1 makes a second ArchiveRelease find no archive.
    member.archiveIndex = -1;
}
