// The archive header and directory block: header checks, the choice of key, and
// lookups of members by search name. Every offset read from the block is checked
// against the block's size before it is followed.
#include "core/archive.h"

#include "core/system_info.h"
#include "core/little_endian.h"
#include "core/text_encoding.h"

#include <cstring>

namespace {

// Parses and checks the archive header, picks the key that decodes it, and resolves member paths
// against the directory block held in memory. WalkFolders splits a path into components, and
// FindInDirectory finds each one by comparing case-folded, padded search names and their checksums
// against the name entries. Directory entries, file entries and name entries all live in one
// block. Directory and file entries are addressed relative to the header's two table offsets, and
// name entries from the start of the block. Every read goes through BlockRange, so a bad offset
// gives a failure and nothing is read outside the block.
constexpr size_t kDirectoryEntrySize = 16;
// A name entry starts with a 16-bit length counted in four-byte words and a 16-bit checksum. The
// padded search name follows, then the NUL-terminated listing name.
constexpr size_t kNameEntryFixedSize = 4;

// A byte range [offset, offset + size) of the directory block, or null when it does not fit.
const unsigned char* BlockRange(const Archive& archive, uint64_t offset, uint64_t size)
{
    const uint64_t blockSize = archive.header.directorySize;
    // Subtracting instead of adding keeps the test free of overflow. An empty range at exactly the
    // block's end is allowed, and ArchiveListingName relies on this.
    if (offset > blockSize || size > blockSize - offset) return nullptr;
    return archive.directory.get() + offset;
}

int CodePageOf(const Archive& archive)
{
    // Archives without a recognised code page fall back to the running system's code page for case
    // folding (ArchiveParseHeader stores any other code page as 0).
    return archive.header.codePage != 0 ? int(archive.header.codePage) : CurrentSystemInfo().systemCodePage;
}

bool NameMatches(const Archive& archive, uint32_t nameOffset, const std::string& search, uint32_t checksum)
{
    const unsigned char* fixed = BlockRange(archive, nameOffset, kNameEntryFixedSize);
    // The cheap tests come first: the stored word count times four must equal the padded search
    // length, and the stored checksum must match, before any bytes are compared.
    if (fixed == nullptr || ReadLe16(fixed) * 4u != search.size() || ReadLe16(fixed + 2) != checksum) return false;
    const unsigned char* words = BlockRange(archive, uint64_t(nameOffset) + kNameEntryFixedSize, search.size());
    return words != nullptr && std::memcmp(words, search.data(), search.size()) == 0;
}

// The entry of `directory` named `name`, a folder or a file as asked.
bool FindInDirectory(const Archive& archive, uint32_t directory, const std::string& name, bool wantDirectory,
                     ArchiveFileEntry& found)
{
    ArchiveDirectoryEntry folder;
    if (!ArchiveReadDirectoryEntry(archive, directory, folder)) return false;
    // The name is folded with the archive's code page so it compares byte for byte with the stored
    // search names.
    const std::string search = ArchiveSearchName(name, CodePageOf(archive));
    const uint32_t checksum = ArchiveNameChecksum(search);
    const uint64_t entrySize = ArchiveFileEntrySize(archive);
    // The folder entry gives the child count and the file-table offset of the first child, and the
    // whole run of child entries is checked against the block before the scan.
    if (!ArchiveDirectoryFits(archive, folder)) return false;
    // Children are scanned in order, and the first one of the wanted kind wins, so a file and a
    // folder with the same name can each be found.
    for (uint64_t i = 0; i < folder.count; ++i) {
        ArchiveFileEntry entry;
        if (!ArchiveReadFileEntry(archive, folder.firstFile + i * entrySize, entry)) return false;
        if (entry.IsDirectory() == wantDirectory && NameMatches(archive, entry.nameOffset, search, checksum)) {
            found = entry;
            return true;
        }
    }
    return false;
}

// Walks the folder components of `path` (all of them, or all but the last);
// the directory reached, or kArchiveNone. `last` receives the final component.
uint32_t WalkFolders(const Archive& archive, const std::string& path, bool includeLast, std::string& last)
{
    // Directory-table offset 0 is the root, and every walk starts there.
    uint32_t directory = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find_first_of("\\/", start);
        const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Without includeLast, the final component is handed back unresolved. A path ending in a
        // separator gives an empty `last`, which ArchiveLookup rejects.
        if (end == std::string::npos && !includeLast) {
            last = name;
            return directory;
        }
        // An empty component, from a leading or doubled separator, returns to the root, so "a//b"
        // resolves as "b".
        if (name.empty()) {
            directory = 0;
        } else if (name == "..") {
            ArchiveDirectoryEntry current;
            // ".." at the root fails instead of staying at the root.
            if (!ArchiveReadDirectoryEntry(archive, directory, current) || current.parent == kArchiveNone) return kArchiveNone;
            directory = current.parent;
        } else if (name != ".") {
            ArchiveFileEntry folder;
            if (!FindInDirectory(archive, directory, name, true, folder)) return kArchiveNone;
            // A folder's file entry holds that folder's directory-table offset in dataOffset.
            directory = folder.dataOffset;
        }
        if (end == std::string::npos) return directory;
        start = end + 1;
    }
}

} // namespace

std::string ArchiveSearchName(const std::string& name, int codePage)
{
    std::string search;
    for (size_t i = 0; i < name.size();) {
        const size_t length = CharacterByteLength(name.data() + i, name.size() - i, codePage);
        // Only single-byte characters from a to z are upper-cased. Multi-byte characters of the
        // code page are copied whole, so their trail bytes are never altered.
        if (length == 1) {
            const char c = name[i];
            search += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        } else {
            search.append(name, i, length);
        }
        i += length;
    }
    // Padding always adds one to four NUL bytes: "ab" becomes "AB" plus two NULs (4 bytes), and
    // "ABCD" becomes 8 bytes. This keeps the length a multiple of the stored word size.
    search.append(4 - search.size() % 4, '\0');
    return search;
}

uint32_t ArchiveNameChecksum(const std::string& searchName)
{
    uint32_t sum = 0;
    for (unsigned char c : searchName) sum += c;
    // For "AB" plus two NULs the sum is 65 + 66 = 131. The mask keeps the 16 bits that a name
    // entry stores.
    return sum & 0xFFFF;
}

// Version 4 headers add the 32-bit code page at offset 24.
size_t ArchiveHeaderSize(uint32_t version) { return version >= 4 ? 28 : 24; }

// Version 2 and later add a 32-bit compressed size at offset 40 of each file entry.
size_t ArchiveFileEntrySize(const Archive& archive) { return archive.header.version >= 2 ? 44 : 40; }

bool ArchiveChooseKey(const unsigned char* stored, size_t available, const char* keyString, ArchiveKey& key)
{
    if (available < 8) return false;
    // Only the first eight bytes are decoded, at file position 0. The configured key is tried
    // before the fallback, and a candidate is accepted when the decoded bytes start with "KV".
    for (const ArchiveKey& candidate : {ArchiveKeyFromString(keyString), ArchiveFallbackKey()}) {
        unsigned char first[8];
        std::memcpy(first, stored, sizeof first);
        ArchiveScramble(first, sizeof first, 0, candidate);
        if (first[0] == 'K' && first[1] == 'V') {
            key = candidate;
            return true;
        }
    }
    return false;
}

int ArchiveParseHeader(const unsigned char* plain, size_t available, long long fileSize, ArchiveHeader& header)
{
    // `plain` must already be unscrambled. The function returns 0 when every check passes and -1
    // otherwise.
    if (available < 8 || plain[0] != 'K' || plain[1] != 'V') return -1;
    header.version = ReadLe16(plain + 2);
    // Versions above 4 are refused, and the bytes available must cover the header size for the
    // version read.
    if (header.version > 4 || available < ArchiveHeaderSize(header.version)) return -1;
    header.directorySize = ReadLe32(plain + 4);
    header.dataOffset = ReadLe32(plain + 8);
    header.directoryOffset = ReadLe32(plain + 12);
    header.fileTableOffset = ReadLe32(plain + 16);
    header.directoryTableOffset = ReadLe32(plain + 20);
    header.codePage = header.version >= 4 ? ReadLe32(plain + 24) : 0;
    // Any code page other than these four is stored as 0, so CodePageOf uses the system code page
    // instead.
    if (header.codePage != 932 && header.codePage != 936 && header.codePage != 949 && header.codePage != 950) header.codePage = 0;
    const long long blockEnd = (long long)header.directoryOffset + header.directorySize;
    // The directory block must be non-empty and lie inside the file, and the data area must start
    // no later than the end of the file.
    if (header.directorySize == 0 || blockEnd > fileSize || (long long)header.dataOffset > fileSize) return -1;
    // Both table offsets must fall inside the block. Each entry is bounded again when it is read.
    if (header.fileTableOffset >= header.directorySize || header.directoryTableOffset >= header.directorySize) return -1;
    return 0;
}

bool ArchiveReadFileEntry(const Archive& archive, uint64_t offset, ArchiveFileEntry& entry)
{
    // `offset` is relative to the file table, and the whole 40- or 44-byte entry must fit in the
    // block.
    const unsigned char* bytes = BlockRange(archive, archive.header.fileTableOffset + offset, ArchiveFileEntrySize(archive));
    if (bytes == nullptr) return false;
    entry.nameOffset = ReadLe32(bytes);
    entry.attributes = ReadLe32(bytes + 4);
    entry.creationTime = ReadLe64(bytes + 8);
    entry.accessTime = ReadLe64(bytes + 16);
    entry.writeTime = ReadLe64(bytes + 24);
    entry.dataOffset = ReadLe32(bytes + 32);
    entry.size = ReadLe32(bytes + 36);
    // Versions before 2 have no compressed size, so kArchiveNone is stored instead.
    entry.compressedSize = archive.header.version >= 2 ? ReadLe32(bytes + 40) : kArchiveNone;
    return true;
}

bool ArchiveDirectoryFits(const Archive& archive, const ArchiveDirectoryEntry& directory)
{
    // Multiplying in 64 bits keeps a huge count from wrapping around to a small range.
    const uint64_t bytes = uint64_t(directory.count) * ArchiveFileEntrySize(archive);
    return BlockRange(archive, uint64_t(archive.header.fileTableOffset) + directory.firstFile, bytes) != nullptr;
}

bool ArchiveReadDirectoryEntry(const Archive& archive, uint64_t offset, ArchiveDirectoryEntry& entry)
{
    const unsigned char* bytes = BlockRange(archive, archive.header.directoryTableOffset + offset, kDirectoryEntrySize);
    if (bytes == nullptr) return false;
    // Bytes 0 to 3 of a directory entry are not read here.
    entry.parent = ReadLe32(bytes + 4);
    entry.count = ReadLe32(bytes + 8);
    entry.firstFile = ReadLe32(bytes + 12);
    return true;
}

bool ArchiveListingName(const Archive& archive, uint32_t nameOffset, std::string& name)
{
    const unsigned char* fixed = BlockRange(archive, nameOffset, kNameEntryFixedSize);
    if (fixed == nullptr) return false;
    // The listing name follows the padded search name, so its start skips the 4-byte fixed part
    // and then four bytes for each stored word.
    const uint64_t start = uint64_t(nameOffset) + kNameEntryFixedSize + uint64_t(ReadLe16(fixed)) * 4;
    // A zero-length range only checks that the start is not past the end of the block.
    const unsigned char* text = BlockRange(archive, start, 0);
    if (text == nullptr) return false;
    const size_t room = size_t(archive.header.directorySize - start);
    // The text must end with a NUL inside the block, or the call fails.
    const void* terminator = std::memchr(text, 0, room);
    if (terminator == nullptr) return false;
    name.assign(reinterpret_cast<const char*>(text), size_t(static_cast<const unsigned char*>(terminator) - text));
    return true;
}

bool ArchiveLookup(const Archive& archive, const std::string& memberPath, bool wantDirectory, ArchiveFileEntry& entry)
{
    std::string last;
    const uint32_t directory = WalkFolders(archive, memberPath, false, last);
    // A final component of "." or ".." is refused, so a member path must end in a real name.
    if (directory == kArchiveNone || last.empty() || last == "." || last == "..") return false;
    return FindInDirectory(archive, directory, last, wantDirectory, entry);
}

uint32_t ArchiveLookupDirectory(const Archive& archive, const std::string& folderPath)
{
    std::string unused;
    // Every component of the path names a folder, and kArchiveNone comes back when any of them is
    // missing.
    return WalkFolders(archive, folderPath, true, unused);
}
