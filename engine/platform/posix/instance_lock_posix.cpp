// The instance lock: flock on <runtime folder>/korvex-<hash of the key>.lock. The
// runtime folder is
// $XDG_RUNTIME_DIR (private to the user), else a folder korvex-<uid> of the
// user's own, mode 0700, in the temporary folder. Links are never followed, and a folder or
// lock file that another user owns or could write to is refused.
#include "platform/platform_instance_lock.h"
#include "platform/instance_key_hash.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string LockFileName(const std::string& programKey)
{
    return "korvex-" + InstanceKeyHash(programKey) + ".lock";
}

// Ours alone: owned by this user, and nobody else may write to it.
bool OwnedAndPrivate(const struct stat& status)
{
    return status.st_uid == getuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The user's own folder in the temporary folder, made when missing; empty when the
// name is taken by a link, a file or a folder that is not ours alone.
std::string PrivateTemporaryFolder()
{
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = (temporary != nullptr && temporary[0] == '/') ? temporary : "/tmp";
    const std::string folder = base + "/korvex-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || !OwnedAndPrivate(status)) return {};
    return folder;
}

std::string LockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return runtime;
    return PrivateTemporaryFolder();
}

} // namespace

InstanceLockResult PlatformAcquireInstanceLock(const std::string& programKey, InstanceLock* lock)
{
    if (lock->descriptor >= 0) return InstanceLockResult::HeldElsewhere;
    const std::string folder = LockFolder();
    if (folder.empty()) return InstanceLockResult::Unavailable;
    const std::string path = folder + "/" + LockFileName(programKey);
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return InstanceLockResult::Unavailable;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !OwnedAndPrivate(status)) {
        close(descriptor);
        return InstanceLockResult::Unavailable;
    }
    // Each open file is locked on its own, so a second lock of the same file fails
    // in this process as in another.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return InstanceLockResult::HeldElsewhere;
    }
    lock->descriptor = descriptor;
    return InstanceLockResult::Acquired;
}

void PlatformReleaseInstanceLock(InstanceLock* lock)
{
    if (lock->descriptor < 0) return;
    close(lock->descriptor);
    lock->descriptor = -1;
}
