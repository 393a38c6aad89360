// UTF-8 and UTF-16 through MultiByteToWideChar and WideCharToMultiByte, and Windows'
// error codes mapped to errno values.
#include "platform/win32/win32_text.h"

#include <cerrno>
#include <climits>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

std::wstring WideText(const std::string& utf8)
{
    // An empty string or one longer than INT_MAX bytes gives an empty result, since the conversion
    // call takes its length as an int and would see a wrapped count.
    if (utf8.empty() || utf8.size() > size_t(INT_MAX)) return {};
    // This first pass, with no buffer, only asks how many UTF-16 units the text needs; the second
    // pass below fills a string of exactly that size.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    if (length <= 0) return {};
    // Passing an explicit input length means the count includes no terminating zero, so the
    // wstring holds no trailing L'\0'.
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

std::wstring WidePath(const std::string& utf8)
{
    std::wstring wide = WideText(utf8);
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

std::string Utf8Text(const wchar_t* wide, size_t length)
{
    // The same two-pass sizing as WideText: a null pointer, zero length or more than INT_MAX units
    // gives an empty string.
    if (wide == nullptr || length == 0 || length > size_t(INT_MAX)) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, int(length), nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string utf8(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, int(length), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string Utf8Text(const std::wstring& wide) { return Utf8Text(wide.data(), wide.size()); }

std::string EnginePathFromWide(const std::wstring& wide)
{
    std::string path = Utf8Text(wide);
    // Swapping single bytes is sound here, because in UTF-8 the byte for '\\' never occurs inside
    // a multibyte character.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Several Windows codes share one errno (a sharing violation reads as EACCES).
void SetErrnoFromWindowsError(unsigned long code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CANT_RESOLVE_FILENAME: errno = EACCES; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_WRITE_PROTECT: errno = EROFS; break;
    case ERROR_DIRECTORY: errno = ENOTDIR; break;
    case ERROR_DIR_NOT_EMPTY: errno = ENOTEMPTY; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: errno = ENOMEM; break;
    case ERROR_FILENAME_EXCED_RANGE: errno = ENAMETOOLONG; break;
    case ERROR_TOO_MANY_OPEN_FILES: errno = EMFILE; break;
    case ERROR_INVALID_HANDLE: errno = EBADF; break;
    case ERROR_INVALID_PARAMETER: errno = EINVAL; break;
    default: errno = EIO; break;
    }
}

bool FailWithLastWindowsError()
{
    // GetLastError is read here, so this must run right after the failing call, before another
    // Windows call can replace the code.
    SetErrnoFromWindowsError(GetLastError());
    return false;
}
