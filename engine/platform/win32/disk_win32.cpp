// Disk access on Windows handles wrapped in C runtime descriptors (_open_osfhandle),
// positioned reads with ReadFile, folder listings with FindFirstFileExW and temporary
// files created new in the user's temporary folder.
#include "platform/platform_disk.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <io.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// Reads at most one DWORD's worth at `position`; the bytes read, 0 at the end, or -1.
long long ReadOnce(HANDLE handle, char* buffer, size_t count, long long position)
{
    // The 64-bit position is split across the OVERLAPPED offset halves, e.g. 0x100000010 gives
    // Offset 0x10 and OffsetHigh 1, so each read names its own place instead of following a shared
    // file pointer.
    OVERLAPPED at{};
    at.Offset = DWORD(uint64_t(position) & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(uint64_t(position) >> 32);
    DWORD read = 0;
    // Capped at 1 << 30 bytes so the count fits a DWORD; PlatformReadAt loops for whatever is
    // left.
    const DWORD asked = DWORD(std::min<size_t>(count, 1u << 30));
    if (ReadFile(handle, buffer, asked, &read, &at)) return (long long)read;
    // Reading at or past the end comes back as this error, and is turned into 0 so the caller
    // stops.
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    FailWithLastWindowsError();
    return -1;
}

PlatformDirectoryEntry EntryOf(const WIN32_FIND_DATAW& found)
{
    PlatformDirectoryEntry entry;
    entry.name = Utf8Text(found.cFileName, wcslen(found.cFileName));
    entry.isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The size is rebuilt from its high and low 32-bit halves; folders report 0.
    entry.size = entry.isDirectory ? 0 : (long long)((uint64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
    entry.modifiedSeconds = SecondsSince1970(found.ftLastWriteTime);
    return entry;
}

// A name no other file in the folder has yet: the prefix, the process and a counter.
std::wstring UniqueName(const std::wstring& folder, const std::string& prefix, unsigned attempt)
{
    // One counter shared by every thread; InterlockedIncrement gives each call its own serial, so
    // two calls in the same process and tick still get different names.
    static volatile LONG counter = 0;
    const unsigned serial = unsigned(InterlockedIncrement(&counter));
    const std::string suffix = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(serial) + "-" +
                               std::to_string(attempt) + "-" + std::to_string(GetTickCount() & 0xFFFF);
    return folder + WideText(prefix + suffix);
}

} // namespace

// Any attributes at all mean the path exists, whether a file or a folder.
bool PlatformPathExists(const std::string& path)
{
    return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int PlatformOpenForReading(const std::string& path)
{
    // Others may read, write, rename and replace the file while it is open, as on POSIX.
    const HANDLE handle = CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return FailWithLastWindowsError(), -1;
    // Only disk files are accepted; pipes, consoles and devices are closed again and reported as
    // EACCES.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        errno = EACCES;
        return -1;
    }
    return DescriptorForHandle(handle, false);
}

long long PlatformDescriptorSize(int descriptor)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(HandleOfDescriptor(descriptor), &size)) return FailWithLastWindowsError(), -1;
    return (long long)size.QuadPart;
}

long long PlatformReadAt(int descriptor, void* buffer, size_t count, long long position)
{
    // A negative position is refused before anything is read.
    if (position < 0) return -1;
    const HANDLE handle = HandleOfDescriptor(descriptor);
    size_t done = 0;
    while (done < count) {
        const long long result = ReadOnce(handle, static_cast<char*>(buffer) + done, count - done,
                                          position + (long long)done);
        // A failure returns -1 even when earlier passes already read bytes.
        if (result < 0) return -1;
        // End of file ends the loop, so a short count is returned instead of an error.
        if (result == 0) break;
        done += size_t(result);
    }
    return (long long)done;
}

bool PlatformWriteAll(int descriptor, const void* data, size_t count)
{
    return WriteWholeBuffer(HandleOfDescriptor(descriptor), data, count);
}

int PlatformCloseDescriptor(int descriptor)
{
    // Closing the C runtime descriptor also closes the Windows handle it wraps.
    return _close(descriptor) == 0 ? 0 : -1;
}

bool PlatformListDirectory(const std::string& folder, std::vector<PlatformDirectoryEntry>& entries)
{
    // An empty folder means the current one; appending \* makes the search match every entry.
    const std::wstring pattern = WidePath(folder.empty() ? std::string(".") : folder) + L"\\*";
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return FailWithLastWindowsError();
    // Cleared only once the search has opened, so a failure leaves the caller's vector as it was.
    entries.clear();
    do {
        if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) continue;
        entries.push_back(EntryOf(found));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorted by the UTF-8 names' byte order, so the listing does not depend on the order the file
    // system returns.
    std::sort(entries.begin(), entries.end(),
              [](const PlatformDirectoryEntry& a, const PlatformDirectoryEntry& b) { return a.name < b.name; });
    return true;
}

PlatformLocalDateTime PlatformToLocalTime(int64_t seconds)
{
    const __time64_t value = __time64_t(seconds);
    struct tm local {};
    // A time the runtime cannot convert yields all-zero fields.
    if (_localtime64_s(&local, &value) != 0) return {0, 0, 0, 0, 0, 0};
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted into calendar numbers.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int PlatformCreateTemporaryFile(const std::string& prefix, std::string& pathOut)
{
    wchar_t folder[MAX_PATH + 2];
    const DWORD length = GetTempPathW(MAX_PATH + 2, folder);
    // GetTempPathW returns the size it needs when the buffer is too small, so anything above
    // MAX_PATH + 1 means the path did not fit; a path that fits ends in a separator, so UniqueName
    // appends the name directly.
    if (length == 0 || length > MAX_PATH + 1) return FailWithLastWindowsError(), -1;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring path = UniqueName(std::wstring(folder, length), prefix, attempt);
        const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, which only moves on
            // to the next of the 100 attempts; any other failure stops at once.
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return FailWithLastWindowsError(), -1;
        }
        const int descriptor = DescriptorForHandle(handle, true);
        // pathOut is written only when a descriptor was actually made.
        if (descriptor >= 0) pathOut = EnginePathFromWide(path);
        return descriptor;
    }
    errno = EEXIST;
    return -1;
}
