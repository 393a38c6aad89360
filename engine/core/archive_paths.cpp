// Which archive covers a path: the last archive found when the path lies in its
// folder, otherwise the first folder prefix, shortest first, for which an archive
// named prefix + "." + extension opens. Only folders below the start-up directory
// are probed, so an archive placed above the game never takes over its paths.
#include "core/archive.h"
#include "core/file_layer.h"
#include "core/folder_listing.h"

#include "core/run_state.h"
#include "core/paths.h"
#include "platform/platform_file_io.h"

#include <functional>
#include <vector>

namespace {

// The archive standing for a folder is the folder's name with this added.
constexpr const char* kArchiveSuffix = ".KVA";

bool StartsWithFolderIgnoringCase(const std::string& path, const std::string& folder)
{
    if (path.size() <= folder.size() || path[folder.size()] != '/') return false;
    for (size_t i = 0; i < folder.size(); ++i) {
        const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
        if (upper(path[i]) != upper(folder[i])) return false;
    }
    return true;
}

std::string StartFolder()
{
    const std::string& start = CurrentRunState().startDirectory;
    return AbsoluteFilePath(start.empty() ? PlatformCurrentDirectory().c_str() : start.c_str());
}

} // namespace

std::string AbsoluteFilePath(const char* path)
{
    std::string text = NormaliseSeparators(path);
    if (PlatformPathRootLength(text) == 0) text = PlatformCurrentDirectory() + "/" + text;
    // The root without its last "/" ("" on POSIX, "C:" on Windows) and the folders after it.
    const size_t rootLength = PlatformPathRootLength(text);
    const std::string root = text.substr(0, rootLength > 0 && text[rootLength - 1] == '/' ? rootLength - 1 : rootLength);
    std::vector<std::string> parts;
    size_t start = rootLength;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string absolute = root;
    for (const std::string& part : parts) absolute += "/" + part;
    return parts.empty() ? root + "/" : absolute;
}

int ResolveArchive(const std::string& absolutePath, std::string& memberPath)
{
    const int remembered = ArchiveRemembered();
    if (Archive* archive = ArchiveAt(remembered); archive != nullptr && StartsWithFolderIgnoringCase(absolutePath, archive->folder)) {
        ++archive->referenceCount;
        memberPath = absolutePath.substr(archive->folder.size() + 1);
        return remembered;
    }
    int found = -1;
    ForEachArchiveCandidate(absolutePath, [&](const std::string& archivePath, const std::string& prefix) {
        found = ArchiveOpenByPath(archivePath, prefix);
        if (found < 0) return false;
        ArchiveRemember(found);
        memberPath = absolutePath.substr(prefix.size() + 1);
        return true;
    });
    return found;
}

void ForEachArchiveCandidate(const std::string& absolutePath,
                             const std::function<bool(const std::string& archivePath, const std::string& prefix)>& visit)
{
    const std::string start = StartFolder();
    for (size_t slash = absolutePath.find('/', 1); slash != std::string::npos; slash = absolutePath.find('/', slash + 1)) {
        const std::string prefix = absolutePath.substr(0, slash);
        if (start != "/" && !StartsWithFolderIgnoringCase(prefix, start)) continue;
        // Only an archive that exists (in some case) is visited.
        const size_t parentEnd = prefix.rfind('/');
        const std::string parent = TranslatePath(parentEnd == 0 ? "/" : prefix.substr(0, parentEnd));
        const std::string archive = FindFolderEntry(parent, prefix.substr(parentEnd + 1) + kArchiveSuffix);
        if (!archive.empty() && visit((parent == "/" ? parent : parent + "/") + archive, prefix)) return;
    }
}
