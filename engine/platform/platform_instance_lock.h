// One running copy per program: an advisory lock on a file in the user's runtime
// folder, held from window creation to shut-down. The file is named after a hash of
// the program's key, so any key (a path, a window class) makes a safe file name.
#pragma once

#include <string>

enum class InstanceLockResult { Acquired, HeldElsewhere, Unavailable };

struct InstanceLock {
    int descriptor = -1;
};

// Takes the lock of `programKey` into `lock` (which must not hold one): Acquired;
// HeldElsewhere when a lock of the same key is held, by this process or another;
// Unavailable when no safe lock file can be had.
InstanceLockResult PlatformAcquireInstanceLock(const std::string& programKey, InstanceLock* lock);
void PlatformReleaseInstanceLock(InstanceLock* lock);

