// Whole-file operations on POSIX file descriptors.
#include "platform/platform_file_io.h"
#include "platform/file_write_steps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Retries partial writes and EINTR until every byte is written; false on any other error.
bool WriteAll(int descriptor, std::string_view data)
{
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t result = write(descriptor, data.data() + written, data.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += size_t(result);
    }
    return true;
}

// Keeps the trailing slash: "saves/a.cfg" gives "saves/", "/a" gives "/", and a bare name gives
// ".".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

} // namespace

bool PlatformAppendToFile(const std::string& path, std::string_view data)
{
    // O_NOFOLLOW refuses a link as the last part of the path. O_APPEND puts each write at the
    // current end. A new file gets 0644 less the umask.
    const int descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    const bool ok = WriteAll(descriptor, data);
    // The descriptor is closed even after a failed write. A failing close also counts as failure.
    return close(descriptor) == 0 && ok;
}

bool PlatformCreateNewFile(const std::string& path)
{
    // O_EXCL fails when anything already exists at `path`, so true means this call created the
    // file.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    return close(descriptor) == 0;
}

bool PlatformRemoveFile(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

bool PlatformWriteFileAtomically(const std::string& path, std::string_view data)
{
    // The temporary file sits in the target's folder, so the rename stays on one file system and
    // replaces `path` in one step. mkstemp fills in the X in place.
    std::string temporaryName = path + ".XXXXXX";
    int descriptor = -1;
    if (!RunFileWriteStep(FileWriteStep::Open, [&] { return (descriptor = mkstemp(temporaryName.data())) >= 0; })) return false;
    // mkstemp creates the file with mode 0600, and the rename would keep that. fchmod sets 0644
    // without the umask.
    fchmod(descriptor, 0644);
    bool ok = RunFileWriteStep(FileWriteStep::Write, [&] { return WriteAll(descriptor, data); }) &&
              RunFileWriteStep(FileWriteStep::Sync, [&] { return fsync(descriptor) == 0; });
    // close may change errno, so the write or sync failure's errno is saved first.
    const int writeFailure = errno;
    const bool closed = close(descriptor) == 0;
    if (!ok) errno = writeFailure;
    // A failed close counts only when writing and syncing succeeded. The rename happens only after
    // the data reached the disk.
    ok = ok && RunFileWriteStep(FileWriteStep::Close, [&] { return closed; }) &&
         RunFileWriteStep(FileWriteStep::Rename, [&] { return rename(temporaryName.c_str(), path.c_str()) == 0; });
    // On any failure the temporary file is removed. errno is kept from the failing step for
    // PlatformLastFileError.
    if (!ok) {
        const int failure = errno;
        unlink(temporaryName.c_str());
        errno = failure;
        return false;
    }
    // Make the rename itself durable.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder records the new name on disk. Its result does not change the answer.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

std::string PlatformLastFileError()
{
    // Describes the current errno, so it must be called straight after the failing call, before
    // anything else sets errno.
    return std::strerror(errno);
}

std::string PlatformCurrentDirectory()
{
    // Doubles the buffer from 4096 bytes while getcwd reports ERANGE. Past 1 MiB, or on any other
    // error, it returns empty.
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool PlatformSetCurrentDirectory(const std::string& path)
{
    return chdir(path.c_str()) == 0;
}

size_t PlatformPathRootLength(const std::string& path)
{
    // On POSIX the only root is a leading "/": 1 for an absolute path, 0 otherwise.
    return !path.empty() && path[0] == '/' ? 1 : 0;
}
