// Whole-file operations on Windows handles. The atomic write writes a new file beside
// the old one, flushes it and renames it over the old one with MoveFileExW, or
// replaces an old file held open with ReplaceFileW.
#include "platform/file_write_steps.h"
#include "platform/platform_file_io.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_text.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// A file that others may read, write, rename and delete while it is open, as on POSIX.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A scanner or indexer may hold a freshly written file for a moment: the replace is
// tried again this many times, this many milliseconds apart.
constexpr int kReplaceAttempts = 10;
constexpr DWORD kReplaceRetryMilliseconds = 20;

// Opens `path` for writing with `disposition`; a symbolic link or junction is refused,
// so a planted link cannot redirect the writes.
HANDLE OpenForWriting(const std::string& path, DWORD access, DWORD disposition)
{
    const HANDLE handle = CreateFileW(WidePath(path).c_str(), access, kShareAll, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        FailWithLastWindowsError();
        return handle;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return handle;
    CloseHandle(handle);
    errno = ELOOP;
    return INVALID_HANDLE_VALUE;
}

bool CloseFile(HANDLE handle)
{
    return CloseHandle(handle) ? true : FailWithLastWindowsError();
}

bool IsTransientSharingError(DWORD code)
{
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_ACCESS_DENIED ||
           code == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

// Renames the temporary file over the target (atomic on NTFS), or where the target is
// held open (with delete sharing, as the engine's readers hold files) replaces it with
// ReplaceFileW, which Windows allows then. The old file stays whole when both fail.
bool RenameOrReplace(const std::wstring& temporary, const std::wstring& target)
{
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    if (!IsTransientSharingError(GetLastError())) return false;
    return ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
}

bool MoveIntoPlace(const std::wstring& temporary, const std::wstring& target)
{
    for (int attempt = 1;; ++attempt) {
        if (RenameOrReplace(temporary, target)) return true;
        const DWORD code = GetLastError();
        if (attempt == kReplaceAttempts || !IsTransientSharingError(code)) {
            SetErrnoFromWindowsError(code);
            return false;
        }
        Sleep(kReplaceRetryMilliseconds);
    }
}

// A name beside `path` for the new contents, not yet taken.
std::string TemporaryNameBeside(const std::string& path, unsigned attempt)
{
    static volatile LONG counter = 0;
    const unsigned serial = unsigned(InterlockedIncrement(&counter));
    return path + "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(serial) + "-" +
           std::to_string(attempt) + ".tmp";
}

HANDLE CreateTemporaryBeside(const std::string& path, std::string& temporaryName)
{
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporaryName = TemporaryNameBeside(path, attempt);
        const HANDLE handle = OpenForWriting(temporaryName, GENERIC_WRITE, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE || errno != EEXIST) return handle;
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace

bool PlatformAppendToFile(const std::string& path, std::string_view data)
{
    const HANDLE handle = OpenForWriting(path, FILE_APPEND_DATA, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool ok = WriteWholeBuffer(handle, data.data(), data.size());
    return CloseFile(handle) && ok;
}

bool PlatformCreateNewFile(const std::string& path)
{
    const HANDLE handle = OpenForWriting(path, GENERIC_WRITE, CREATE_NEW);
    return handle != INVALID_HANDLE_VALUE && CloseFile(handle);
}

bool PlatformRemoveFile(const std::string& path)
{
    return DeleteFileW(WidePath(path).c_str()) ? true : FailWithLastWindowsError();
}

bool PlatformWriteFileAtomically(const std::string& path, std::string_view data)
{
    std::string temporaryName;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!RunFileWriteStep(FileWriteStep::Open, [&] {
            return (handle = CreateTemporaryBeside(path, temporaryName)) != INVALID_HANDLE_VALUE;
        }))
        return false;
    bool ok = RunFileWriteStep(FileWriteStep::Write, [&] { return WriteWholeBuffer(handle, data.data(), data.size()); }) &&
              RunFileWriteStep(FileWriteStep::Sync, [&] { return FlushFileBuffers(handle) || FailWithLastWindowsError(); });
    const int writeFailure = errno;
    const bool closed = CloseFile(handle);
    if (!ok) errno = writeFailure;
    const std::wstring temporary = WidePath(temporaryName);
    ok = ok && RunFileWriteStep(FileWriteStep::Close, [&] { return closed; }) &&
         RunFileWriteStep(FileWriteStep::Rename, [&] { return MoveIntoPlace(temporary, WidePath(path)); });
    if (!ok) {
        const int failure = errno;
        DeleteFileW(temporary.c_str());
        errno = failure;
    }
    return ok;
}

std::string PlatformLastFileError()
{
    return std::strerror(errno);
}

std::string PlatformCurrentDirectory()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::vector<wchar_t> buffer(size);
    const DWORD length = GetCurrentDirectoryW(size, buffer.data());
    if (length == 0 || length >= size) return {};
    return EnginePathFromWide(std::wstring(buffer.data(), length));
}

bool PlatformSetCurrentDirectory(const std::string& path)
{
    return SetCurrentDirectoryW(WidePath(path).c_str()) ? true : FailWithLastWindowsError();
}

size_t PlatformPathRootLength(const std::string& path)
{
    const auto separator = [&path](size_t at) { return at < path.size() && (path[at] == '/' || path[at] == '\\'); };
    if (path.size() >= 2 && path[1] == ':') return separator(2) ? 3 : 0; // "C:x" is relative to C:'s folder
    if (!separator(0)) return 0;
    if (!separator(1)) return 1;
    // "//server/share/": the root runs past the share's name.
    size_t end = path.find_first_of("/\\", 2);
    end = end == std::string::npos ? end : path.find_first_of("/\\", end + 1);
    return end == std::string::npos ? path.size() : end + 1;
}
