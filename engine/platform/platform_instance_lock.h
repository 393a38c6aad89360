// One running copy per window class: an advisory lock on a file named after the class
// in the user's runtime folder, held from window creation to shut-down.
#pragma once

#include <string>

enum class InstanceLockResult { Acquired, HeldElsewhere, Unavailable };

InstanceLockResult PlatformAcquireInstanceLock(const std::string& className);
void PlatformReleaseInstanceLock();
