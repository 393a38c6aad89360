// The instance lock: a named mutex, Local\korvex-<hash of the key>, in the user's
// session. The mutex exists while any handle to it is open, so a second CreateMutexW of
// the same name (from this process or another) finds it already there. The handle is
// kept in the lock's descriptor: Windows keeps handle values within 32 bits so that
// 32-bit and 64-bit programs can share them.
#include "platform/platform_instance_lock.h"
#include "platform/instance_key_hash.h"
#include "platform/win32/win32_text.h"

#include <cstdint>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

std::wstring MutexName(const std::string& programKey)
{
    return L"Local\\korvex-" + std::wstring(WideText(InstanceKeyHash(programKey)));
}

} // namespace

InstanceLockResult PlatformAcquireInstanceLock(const std::string& programKey, InstanceLock* lock)
{
    if (lock->descriptor >= 0) return InstanceLockResult::HeldElsewhere;
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(programKey).c_str());
    if (mutex == nullptr) {
        // Another user's object of the same name, or no named objects at all.
        return GetLastError() == ERROR_ACCESS_DENIED ? InstanceLockResult::HeldElsewhere
                                                     : InstanceLockResult::Unavailable;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return InstanceLockResult::HeldElsewhere;
    }
    const uintptr_t value = reinterpret_cast<uintptr_t>(mutex);
    if (value > 0x7FFFFFFFu) {
        CloseHandle(mutex);
        return InstanceLockResult::Unavailable;
    }
    lock->descriptor = int(value);
    return InstanceLockResult::Acquired;
}

void PlatformReleaseInstanceLock(InstanceLock* lock)
{
    if (lock->descriptor < 0) return;
    CloseHandle(reinterpret_cast<HANDLE>(uintptr_t(lock->descriptor)));
    lock->descriptor = -1;
}
