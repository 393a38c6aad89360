// Directory search on disk and inside archives. A search collects its matches when
// it starts; FindNext hands them out one at a time.
#include "core/archive.h"
#include "core/file_layer.h"

#include "core/paths.h"
#include "platform/platform_disk.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kMaxSearches = 512;
// A name of 259 characters fits with its terminator; longer ones are left out of every search.
constexpr size_t kNameCapacity = sizeof(FindData::name);
// FILETIME counts 100 ns units from 1601; the platform counts seconds from 1970.
constexpr int64_t kFileTimeUnitsPerSecond = 10000000;
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;

struct Search {
    std::vector<FindData> matches;
    size_t next = 0;
};

// A search handle is its slot index here, so 0 is a valid handle and -1 means failure.
Search* searches[kMaxSearches] = {};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// "?" matches one character, "*" any run; ASCII letters match in either case.
bool WildcardMatch(const char* pattern, const char* name)
{
    // A star remembers where it stood; on a mismatch the star swallows one more character and
    // matching restarts after it. Example: "*.txt" against "a.b.txt" first fails "." at "a", then
    // at ".b.txt" fails when "t" meets "b", fails again at "b.txt", and resumes at ".txt", which
    // matches.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern != '\0' && Upper(*pattern) == Upper(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

FileDateTime DateOf(int64_t seconds)
{
    const PlatformLocalDateTime local = PlatformToLocalTime(seconds);
    return {local.year, local.month, local.day, local.hour, local.minute, local.second};
}

FileDateTime DateOfFileTime(uint64_t fileTime)
{
    // A zero stamp gives an all-zero date instead of a converted one. Otherwise, e.g.
    // 116444736000000000 units is 11644473600 seconds, which minus the offset is 0, the 1970
    // epoch.
    if (fileTime == 0) return {};
    return DateOf(int64_t(fileTime / kFileTimeUnitsPerSecond) - kSecondsFrom1601To1970);
}

// Adds a match when the name fits the record and matches the pattern.
void AddMatch(std::vector<FindData>& matches, const std::string& filePattern, const std::string& name, bool isDirectory,
              long long size, FileDateTime created, FileDateTime written)
{
    if (name.size() >= kNameCapacity || !WildcardMatch(filePattern.c_str(), name.c_str())) return;
    FindData data{};
    std::memcpy(data.name, name.c_str(), name.size() + 1);
    data.isDirectory = isDirectory ? 1 : 0;
    data.size = size;
    data.creationTime = created;
    data.lastWriteTime = written;
    matches.push_back(data);
}

void SplitPattern(const std::string& pattern, std::string& folder, std::string& filePattern)
{
    const size_t slash = pattern.find_last_of('/');
    folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash);
    filePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
}

void ListArchiveFolder(const Archive& archive, const std::string& memberPattern, std::vector<FindData>& matches)
{
    std::string folder, filePattern;
    SplitPattern(memberPattern, folder, filePattern);
    const uint32_t directory = ArchiveLookupDirectory(archive, folder);
    ArchiveDirectoryEntry entry;
    // An unknown folder, an unreadable entry or one that does not fit the archive yields no
    // matches at all.
    if (directory == kArchiveNone || !ArchiveReadDirectoryEntry(archive, directory, entry) || !ArchiveDirectoryFits(archive, entry))
        return;
    // The "." and ".." entries are made up here and go through the pattern like real names; ".."
    // is left out for the archive's root.
    AddMatch(matches, filePattern, ".", true, 0, {}, {});
    if (entry.parent != kArchiveNone) AddMatch(matches, filePattern, "..", true, 0, {}, {});
    const uint64_t entrySize = ArchiveFileEntrySize(archive);
    for (uint64_t i = 0; i < entry.count; ++i) {
        ArchiveFileEntry file;
        std::string name;
        // A file entry that cannot be read ends the listing with the matches found so far; a name
        // that cannot be read only skips that entry.
        if (!ArchiveReadFileEntry(archive, entry.firstFile + i * entrySize, file)) return;
        if (!ArchiveListingName(archive, file.nameOffset, name)) continue;
        AddMatch(matches, filePattern, name, file.IsDirectory(), file.IsDirectory() ? 0 : file.size,
                 DateOfFileTime(file.creationTime), DateOfFileTime(file.writeTime));
    }
}

void ListDiskFolder(const std::string& absolutePattern, std::vector<FindData>& matches)
{
    std::string folder, filePattern;
    SplitPattern(absolutePattern, folder, filePattern);
    std::vector<PlatformDirectoryEntry> entries;
    // An empty folder, from a pattern such as "/x", means the root.
    const std::string diskFolder = TranslatePath(folder.empty() ? "/" : folder);
    if (!PlatformListDirectory(diskFolder, entries)) return;
    AddMatch(matches, filePattern, ".", true, 0, {}, {});
    if (!folder.empty()) AddMatch(matches, filePattern, "..", true, 0, {}, {});
    for (const PlatformDirectoryEntry& entry : entries) {
        // The platform gives one time per entry, so it serves as both creation and write time.
        const FileDateTime written = DateOf(entry.modifiedSeconds);
        AddMatch(matches, filePattern, entry.name, entry.isDirectory, entry.size, written, written);
    }
}

// Stores the matches as a new search and returns the first; -1 when there is none.
int StartSearch(std::vector<FindData>&& matches, FindData* data)
{
    // No match takes no slot, so nothing needs closing.
    if (matches.empty() || data == nullptr) return -1;
    int slot = 0;
    while (slot < kMaxSearches && searches[slot] != nullptr) ++slot;
    if (slot == kMaxSearches) return -1;
    // next starts at 1 because match 0 is returned right away.
    searches[slot] = new Search{std::move(matches), 1};
    *data = searches[slot]->matches[0];
    return slot;
}

} // namespace

int DiskFindFirst(const char* pattern, FindData* data)
{
    if (pattern == nullptr) return -1;
    std::vector<FindData> matches;
    ListDiskFolder(AbsoluteFilePath(pattern), matches);
    return StartSearch(std::move(matches), data);
}

int ArchiveFindFirst(const char* pattern, FindData* data)
{
    if (pattern == nullptr) return -1;
    const std::string absolutePattern = AbsoluteFilePath(pattern);
    std::string memberPattern;
    const int index = ResolveArchive(absolutePattern, memberPattern);
    // When no archive covers the path, the search runs on disk with the original pattern.
    if (index < 0) return DiskFindFirst(pattern, data);
    std::vector<FindData> matches;
    ListArchiveFolder(*ArchiveAt(index), memberPattern, matches);
    // Pairs with the reference ResolveArchive took for this call.
    ArchiveRelease(index);
    return StartSearch(std::move(matches), data);
}

int EngineFindNext(int search, FindData* data)
{
    if (search < 0 || search >= kMaxSearches || searches[search] == nullptr || data == nullptr) return -1;
    Search& state = *searches[search];
    // An exhausted search keeps its slot until EngineFindClose.
    if (state.next >= state.matches.size()) return -1;
    *data = state.matches[state.next++];
    return 0;
}

int EngineFindClose(int search)
{
    if (search < 0 || search >= kMaxSearches || searches[search] == nullptr) return -1;
    delete searches[search];
    searches[search] = nullptr;
    return 0;
}
