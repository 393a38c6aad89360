// Handles and C runtime descriptors: _open_osfhandle gives the handle a descriptor that
// _close closes, _get_osfhandle finds it again.
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>

int DescriptorForHandle(HANDLE handle, bool writable)
{
    const int descriptor = _open_osfhandle(intptr_t(handle), (writable ? _O_RDWR : _O_RDONLY) | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return descriptor;
}

HANDLE HandleOfDescriptor(int descriptor)
{
    return descriptor < 0 ? INVALID_HANDLE_VALUE : HANDLE(_get_osfhandle(descriptor));
}

bool WriteWholeBuffer(HANDLE handle, const void* data, size_t count)
{
    size_t done = 0;
    while (done < count) {
        DWORD written = 0;
        const DWORD asked = DWORD(std::min<size_t>(count - done, 1u << 30));
        if (!WriteFile(handle, static_cast<const char*>(data) + done, asked, &written, nullptr))
            return FailWithLastWindowsError();
        done += written;
    }
    return true;
}

int64_t SecondsSince1970(const FILETIME& time)
{
    // File times count 100-nanosecond steps from 1601; 1970 is 11644473600 s later.
    constexpr int64_t kStepsPerSecond = 10000000;
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
    const uint64_t steps = (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return int64_t(steps / kStepsPerSecond) - kSecondsFrom1601To1970;
}
