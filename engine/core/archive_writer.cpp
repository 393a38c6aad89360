// The archive writer. Layout: header, member data area, then the directory block
// (name table, file table, directory table). Directories are laid out breadth first
// so that each folder's entries are contiguous in the file table.
#include <korvex/formats/archive_writer.h>

#include "core/archive.h"
#include "core/text_encoding.h"
#include <korvex/formats/compression.h>

#include <climits>
#include <deque>
#include <set>
#include <type_traits>

static_assert(std::is_same_v<decltype(PackOptions::key)::value_type, ArchiveKey>, "a key given directly is a whole key");

namespace {

// Writes the low 16 bits of `value`, low byte first. Put32 and Put64 build on it, so every
// multi-byte field in the archive is little-endian.
void Put16(std::vector<unsigned char>& out, uint32_t value)
{
    out.push_back((unsigned char)value);
    out.push_back((unsigned char)(value >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Put64(std::vector<unsigned char>& out, uint64_t value)
{
    Put32(out, uint32_t(value));
    Put32(out, uint32_t(value >> 32));
}

// Names are written in UTF-8.
std::string SearchName(const std::string& name) { return ArchiveSearchName(name, kCodePageUtf8); }

// Appends a name entry: search name in 4-byte units with its checksum, then the
// name as stored for listing.
uint32_t AddName(std::vector<unsigned char>& names, const std::string& name)
{
    // The returned offset is relative to the start of the name table, not the archive. File
    // entries store this value as the name reference.
    const uint32_t offset = uint32_t(names.size());
    const std::string search = SearchName(name);
    // The search name's length is stored as a count of 4-byte units. Only the low 16 bits of the
    // count and of the checksum are kept.
    Put16(names, uint32_t(search.size() / 4));
    Put16(names, ArchiveNameChecksum(search));
    names.insert(names.end(), search.begin(), search.end());
    names.insert(names.end(), name.begin(), name.end());
    names.push_back(0);
    return offset;
}

bool CheckNames(const PackNode& folder, std::string& error)
{
    std::set<std::string> seen;
    for (const PackNode& child : folder.children) {
        // Refuses empty names, "." and "..", and names containing '/', '\\' or NUL. The explicit
        // length of 3 keeps the NUL in the set. Names longer than 0x3FFF four-byte units are also
        // refused.
        if (child.name.empty() || child.name == "." || child.name == ".." ||
            child.name.find_first_of(std::string("/\\\0", 3)) != std::string::npos || child.name.size() > 0x3FFF * 4) {
            error = "cannot store the name \"" + child.name + "\"";
            return false;
        }
        // Duplicates are compared by search name, not raw name. Two children that map to the same
        // search name are refused, which includes exact repeats.
        if (!seen.insert(SearchName(child.name)).second) {
            error = "two names differ only in case: \"" + child.name + "\" in \"" + folder.name + "\"";
            return false;
        }
    }
    return true;
}

// Builds the four regions separately so their sizes are known before the header, which stores
// their offsets, is written.
struct Layout {
    std::vector<unsigned char> names, files, directories, data;
};

// Adds one member's data to the data area; returns the compressed size field.
uint32_t AddData(const PackNode& node, const PackOptions& options, Layout& layout, PackStats& stats)
{
    // Statistics count the uncompressed input, even when the stored bytes are compressed.
    stats.files += 1;
    stats.bytesIn += (long long)node.data.size();
    if (options.version >= 2 && !options.store && !node.data.empty()) {
        std::vector<unsigned char> packed = CompressBlock(node.data.data(), node.data.size());
        // Compressed bytes are kept only when strictly smaller. Otherwise the raw bytes are stored
        // and the size field is kArchiveNone.
        if (packed.size() < node.data.size()) {
            layout.data.insert(layout.data.end(), packed.begin(), packed.end());
            return uint32_t(packed.size());
        }
    }
    layout.data.insert(layout.data.end(), node.data.begin(), node.data.end());
    return kArchiveNone;
}

bool LayOut(const PackNode& root, const PackOptions& options, Layout& layout, PackStats& stats, std::string& error)
{
    // A file entry is a name offset, attributes, three 8-byte times, an offset and a size: 40
    // bytes. From version 2 on, a compressed-size field adds 4 bytes.
    const uint32_t entrySize = options.version >= 2 ? 44 : 40;
    // Breadth first: each queued folder with the file-table offset of its own entry.
    std::deque<std::pair<const PackNode*, uint32_t>> queue{{&root, kArchiveNone}};
    // Indexed by directory index and pushed in the same order as the queue. This works because
    // breadth-first order gives the nth queued folder index n.
    std::vector<uint32_t> parents{kArchiveNone};
    uint32_t directoryIndex = 0;
    uint32_t nextDirectory = 1;
    while (!queue.empty()) {
        const auto [folder, ownEntry] = queue.front();
        queue.pop_front();
        if (!CheckNames(*folder, error)) return false;
        // Each directory record is 16 bytes: own file entry, parent record offset, child count and
        // the file-table offset of its first child.
        const uint32_t myOffset = directoryIndex * 16;
        Put32(layout.directories, ownEntry);
        Put32(layout.directories, parents[directoryIndex]);
        Put32(layout.directories, uint32_t(folder->children.size()));
        Put32(layout.directories, uint32_t(layout.files.size()));
        for (const PackNode& child : folder->children) {
            const uint32_t entryOffset = uint32_t(layout.files.size());
            Put32(layout.files, AddName(layout.names, child.name));
            Put32(layout.files, child.isDirectory ? kArchiveDirectoryAttribute : 0x20);
            Put64(layout.files, child.writeTime);
            Put64(layout.files, child.writeTime);
            Put64(layout.files, child.writeTime);
            if (child.isDirectory) {
                // Predicts the child's directory record offset. Example: the root (index 0) has
                // subfolders A and C; A is queued second and gets 16, C gets 32. Folder entries
                // store this offset with size 0.
                Put32(layout.files, nextDirectory++ * 16);
                Put32(layout.files, 0);
                if (entrySize == 44) Put32(layout.files, kArchiveNone);
                queue.emplace_back(&child, entryOffset);
                parents.push_back(myOffset);
            } else {
                if (child.data.size() > size_t(INT_MAX)) {
                    error = "\"" + child.name + "\" is larger than 2 GB";
                    return false;
                }
                // The data offset is relative to the start of the data area, not the archive.
                Put32(layout.files, uint32_t(layout.data.size()));
                Put32(layout.files, uint32_t(child.data.size()));
                const uint32_t compressedSize = AddData(child, options, layout, stats);
                if (entrySize == 44) Put32(layout.files, compressedSize);
            }
            // Checked after every child, so an oversized archive is refused before more data is
            // gathered.
            if (layout.data.size() > 0xF0000000u) {
                error = "the archive would be larger than 4 GB";
                return false;
            }
        }
        ++directoryIndex;
    }
    return true;
}

} // namespace

uint64_t FileTimeFromUnixSeconds(int64_t seconds)
{
    // Adds a fixed offset in seconds, then scales by ten million.
    return uint64_t(seconds + 11644473600LL) * 10000000ULL;
}

bool WriteArchive(const PackNode& root, const PackOptions& options, std::vector<unsigned char>& archive,
                  PackStats& stats, std::string& error)
{
    if (options.version < 0 || options.version > 4) {
        error = "the version must be 0 to 4";
        return false;
    }
    Layout layout;
    // Statistics are reset before layout starts. On failure they hold whatever was counted up to
    // that point.
    stats = {};
    if (!LayOut(root, options, layout, stats, error)) return false;
    const uint32_t headerSize = uint32_t(ArchiveHeaderSize(uint32_t(options.version)));
    const uint64_t directorySize = layout.names.size() + layout.files.size() + layout.directories.size();
    // Summed in 64 bits so the total cannot wrap. `archive` is only cleared after every check has
    // passed, so a failed call leaves it unchanged.
    if (headerSize + layout.data.size() + directorySize > 0xFFFFFFFFu) {
        error = "the archive would be larger than 4 GB";
        return false;
    }
    archive.clear();
    archive.push_back('K');
    archive.push_back('V');
    Put16(archive, uint32_t(options.version));
    // Header fields after the magic and version: directory block size, data start, directory block
    // start, then the file-table and directory-table offsets within the directory block. These are
    // the names size and names plus files size.
    Put32(archive, uint32_t(directorySize));
    Put32(archive, headerSize);
    Put32(archive, uint32_t(headerSize + layout.data.size()));
    Put32(archive, uint32_t(layout.names.size()));
    Put32(archive, uint32_t(layout.names.size() + layout.files.size()));
    if (options.version >= 4) Put32(archive, kCodePageUtf8);
    // The append order must match the offsets written above: data, names, file table, directory
    // table.
    archive.insert(archive.end(), layout.data.begin(), layout.data.end());
    archive.insert(archive.end(), layout.names.begin(), layout.names.end());
    archive.insert(archive.end(), layout.files.begin(), layout.files.end());
    archive.insert(archive.end(), layout.directories.begin(), layout.directories.end());
    const ArchiveKey key = options.key ? *options.key : ArchiveKeyFromString(options.keyString.c_str());
    // The whole archive is scrambled, header included, starting at position 0.
    ArchiveScramble(archive.data(), archive.size(), 0, key);
    stats.bytesOut = (long long)archive.size();
    return true;
}
