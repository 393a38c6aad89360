// Disk access on POSIX descriptors, directory streams and mkstemp.
#include "platform/platform_disk.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// True for anything stat reaches, following links. False also when stat fails for lack of
// permission.
bool PlatformPathExists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// Only regular files are kept. Folders, devices and pipes are closed again and give -1, like a
// failed open.
int PlatformOpenForReading(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

long long PlatformDescriptorSize(int descriptor)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0) return -1;
    return (long long)status.st_size;
}

// pread leaves the descriptor's offset alone. The loop reads until `count` bytes or the end of the
// file. At position 90 of a 100-byte file, a count of 20 returns 10. An error returns -1 even
// after a partial read.
long long PlatformReadAt(int descriptor, void* buffer, size_t count, long long position)
{
    if (position < 0) return -1;
    size_t done = 0;
    while (done < count) {
        const ssize_t result = pread(descriptor, static_cast<char*>(buffer) + done, count - done, off_t(position + (long long)done));
        if (result < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // Zero means the end of the file, so a short count is returned, not an error.
        if (result == 0) break;
        done += size_t(result);
    }
    return (long long)done;
}

// Loops over partial writes and retries EINTR; false on any other error, with some bytes possibly
// written.
bool PlatformWriteAll(int descriptor, const void* data, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t result = write(descriptor, static_cast<const char*>(data) + done, count - done);
        if (result < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(result);
    }
    return true;
}

int PlatformCloseDescriptor(int descriptor)
{
    return close(descriptor) == 0 ? 0 : -1;
}

// An empty folder name lists the current folder. `entries` is cleared only once the folder opens,
// so on failure the caller's list is left as it was.
bool PlatformListDirectory(const std::string& folder, std::vector<PlatformDirectoryEntry>& entries)
{
    DIR* stream = opendir(folder.empty() ? "." : folder.c_str());
    if (stream == nullptr) return false;
    entries.clear();
    while (const dirent* item = readdir(stream)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        struct stat status;
        // Stats relative to the stream's own folder and follows links, so a link to a folder is
        // listed as a folder. Entries that vanish meanwhile or whose links are broken are skipped.
        if (fstatat(dirfd(stream), item->d_name, &status, 0) != 0) continue;
        PlatformDirectoryEntry entry;
        entry.name = name;
        entry.isDirectory = S_ISDIR(status.st_mode);
        entry.size = entry.isDirectory ? 0 : (long long)status.st_size;
        entry.modifiedSeconds = int64_t(status.st_mtime);
        entries.push_back(std::move(entry));
    }
    closedir(stream);
    // readdir gives no order, so names are sorted bytewise for a stable listing.
    std::sort(entries.begin(), entries.end(),
              [](const PlatformDirectoryEntry& a, const PlatformDirectoryEntry& b) { return a.name < b.name; });
    return true;
}

PlatformLocalDateTime PlatformToLocalTime(int64_t seconds)
{
    const time_t value = time_t(seconds);
    struct tm local;
    // A time that cannot be converted comes back as all zeros.
    if (localtime_r(&value, &local) == nullptr) return {0, 0, 0, 0, 0, 0};
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// With TMPDIR=/var/tmp and prefix "save" the pattern is "/var/tmp/saveXXXXXX". mkostemp replaces
// the six X and creates the file exclusively.
int PlatformCreateTemporaryFile(const std::string& prefix, std::string& pathOut)
{
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = (folder != nullptr && folder[0] != '\0') ? folder : "/tmp";
    if (pattern.back() != '/') pattern += '/';
    pattern += prefix + "XXXXXX";
    // mkostemp rewrites the name in place, so it gets a writable, terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return -1;
    // `pathOut` is set only on success.
    pathOut = name.data();
    return descriptor;
}
