// Why a file cannot be loaded, told in one plain line after the log's own text, so a
// game maker sees the path and the reason (missing, unreadable, not in the archive,
// the wrong archive key) without reading the rest of the log.
#include "core/archive.h"
#include "core/file_layer.h"

#include "core/last_error.h"
#include "core/log.h"
#include "core/paths.h"
#include "platform/platform_disk.h"

namespace {

constexpr size_t kKeyProbeBytes = 8;

// The archive file exists: either the path is not in it, or the archive itself does
// not open.
std::string ArchiveProblem(const std::string& archivePath, const std::string& folder)
{
    const int index = ArchiveOpenByPath(archivePath, folder);
    if (index >= 0) {
        ArchiveRelease(index);
        return "not in the archive " + archivePath;
    }
    const int descriptor = PlatformOpenForReading(archivePath);
    if (descriptor < 0) return "the archive " + archivePath + " cannot be read";
    unsigned char first[kKeyProbeBytes] = {};
    const long long read = PlatformReadAt(descriptor, first, sizeof first, 0);
    PlatformCloseDescriptor(descriptor);
    ArchiveKey key{};
    if (read == static_cast<long long>(sizeof first) &&
        ArchiveChooseKey(first, sizeof first, ArchiveLayerSettings().archiveKeyString.c_str(), key))
        return "the archive " + archivePath + " is damaged";
    return "the archive " + archivePath + " does not open with the archive key (SetArchiveKeyString)";
}

} // namespace

std::string DescribeOpenFailure(const char* path)
{
    if (path == nullptr) return "no path given";
    const std::string absolutePath = AbsoluteFilePath(path);
    std::string reason;
    if (!ArchiveLayerSettings().archivesDisabled) {
        ForEachArchiveCandidate(absolutePath, [&reason](const std::string& archivePath, const std::string& folder) {
            if (!PlatformPathExists(archivePath)) return false;
            reason = ArchiveProblem(archivePath, folder);
            return true;
        });
    }
    if (!reason.empty()) return reason;
    return PlatformPathExists(TranslatePath(absolutePath)) ? "the file cannot be read" : "no such file";
}

int LogLoadFailure(const char* path, const std::string& reason)
{
    return ReportError("load failed: %s: %s", path != nullptr ? path : "", reason.c_str());
}
