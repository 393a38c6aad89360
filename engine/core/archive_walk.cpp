// Whole-archive walks over the engine's archive reader.
#include <korvex/formats/archive_reader.h>

#include "core/archive.h"
#include "core/files.h"

#include <fstream>
#include <iterator>
#include <set>

namespace {

// Loads an archive file into memory, then either walks its directory tree depth first, giving one
// listing per entry with its full path, or reads a whole member into a vector. LoadedArchive holds
// both the image and the archive opened over it. Its destructor closes the archive before the
// image is freed, which scrambles the image back.
constexpr int kMaxDepth = 64;

bool ListFolder(const Archive& archive, uint32_t directory, const std::string& prefix, int depth,
                std::set<uint32_t>& visited, std::vector<ArchiveListing>& entries, std::string& error)
{
    ArchiveDirectoryEntry folder;
    // The depth limit and the set of visited directories keep a block whose folders point back at
    // each other, or nest too deeply, from recursing without end.
    if (depth > kMaxDepth || !visited.insert(directory).second || !ArchiveReadDirectoryEntry(archive, directory, folder) ||
        !ArchiveDirectoryFits(archive, folder)) {
        error = "damaged directory under \"" + prefix + "\"";
        return false;
    }
    const uint64_t entrySize = ArchiveFileEntrySize(archive);
    for (uint64_t i = 0; i < folder.count; ++i) {
        ArchiveFileEntry entry;
        std::string name;
        if (!ArchiveReadFileEntry(archive, folder.firstFile + i * entrySize, entry) ||
            !ArchiveListingName(archive, entry.nameOffset, name)) {
            error = "damaged entry under \"" + prefix + "\"";
            return false;
        }
        ArchiveListing listing;
        // Paths are built from listing names with "/" between folders, and a folder's own listing
        // comes before its contents.
        listing.path = prefix + name;
        listing.isDirectory = entry.IsDirectory();
        listing.size = entry.IsDirectory() ? 0 : entry.size;
        listing.compressed = entry.IsCompressed(archive.header.version);
        // Folders record zero sizes. Files record the bytes stored in the archive, whether
        // compressed or not.
        listing.storedSize = listing.isDirectory ? 0 : listing.compressed ? entry.compressedSize : entry.size;
        entries.push_back(listing);
        if (listing.isDirectory &&
            !ListFolder(archive, entry.dataOffset, listing.path + "/", depth + 1, visited, entries, error))
            return false;
    }
    return true;
}

} // namespace

LoadedArchive::~LoadedArchive() { ArchiveClose(archive_); }

bool LoadedArchive::Load(const std::string& path, const std::string& keyString, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    // The bytes stay in image_, because the archive is unscrambled in place and keeps pointing at
    // them.
    image_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty key string is passed as null, which selects the default key.
    if (ArchiveOpenFromMemory(archive_, image_.data(), image_.size(), keyString.empty() ? nullptr : keyString.c_str()) != 0) {
        error = path + " is not an archive (or needs another key)";
        return false;
    }
    return true;
}

bool ListArchive(const Archive& archive, std::vector<ArchiveListing>& entries, std::string& error)
{
    std::set<uint32_t> visited;
    entries.clear();
    return ListFolder(archive, 0, "", 0, visited, entries, error);
}

bool ReadArchiveMember(Archive* archive, const std::string& path, std::vector<unsigned char>& data)
{
    ArchiveMemberReader member;
    // An asyncRead of 0 makes compressed members decompress during open.
    if (ArchiveMemberOpen(member, archive, path, 0) != 0) return false;
    data.resize(member.entry.size);
    // An empty member reads nothing, so an empty result also counts as success.
    const bool ok = ArchiveMemberRead(member, data.data(), 1, data.size()) == data.size() || data.empty();
    ArchiveMemberClose(member);
    return ok;
}
