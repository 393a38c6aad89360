// The instance lock: flock on <runtime folder>/<class name>.lock. The runtime folder is
// $XDG_RUNTIME_DIR (private to the user), else the temporary folder, where the file
// name carries the user id and links are never followed.
#include "platform/platform_instance_lock.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int lockDescriptor = -1;

std::string SafeFileName(const std::string& className)
{
    std::string name;
    for (char c : className) name += (c == '/' || c == '\0') ? '_' : c;
    return name;
}

std::string LockPath(const std::string& className)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/" + SafeFileName(className) + ".lock";
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder = (temporary != nullptr && temporary[0] == '/') ? temporary : "/tmp";
    return folder + "/korvex-" + std::to_string(getuid()) + "-" + SafeFileName(className) + ".lock";
}

} // namespace

InstanceLockResult PlatformAcquireInstanceLock(const std::string& className)
{
    if (lockDescriptor >= 0) return InstanceLockResult::HeldElsewhere;
    const std::string path = LockPath(className);
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return InstanceLockResult::Unavailable;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return InstanceLockResult::HeldElsewhere;
    }
    lockDescriptor = descriptor;
    return InstanceLockResult::Acquired;
}

void PlatformReleaseInstanceLock()
{
    if (lockDescriptor < 0) return;
    close(lockDescriptor);
    lockDescriptor = -1;
}
