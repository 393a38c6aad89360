// The engine speaks UTF-8 with "/" between folders; Windows' wide-character calls take
// UTF-16. Failed calls report Windows error codes, which the engine's callers read as
// errno values (PlatformLastFileError), as on POSIX.
#pragma once

#include <string>

// UTF-16 for a wide-character call; invalid UTF-8 becomes U+FFFD.
std::wstring WideText(const std::string& utf8);
// A path for a wide-character call: UTF-16 with Windows' own "\\" between folders
// (some calls, ReplaceFileW among them, take no other).
std::wstring WidePath(const std::string& utf8);
// UTF-8 for the engine; an unpaired surrogate becomes U+FFFD.
std::string Utf8Text(const wchar_t* wide, size_t length);
std::string Utf8Text(const std::wstring& wide);
// A path Windows gave, in UTF-8 with "/" between folders, as the engine writes paths.
std::string EnginePathFromWide(const std::wstring& wide);

// Sets errno to the POSIX counterpart of a Windows error code (EIO for one without).
void SetErrnoFromWindowsError(unsigned long code);
// The same for GetLastError(); returns false, for a failing call to return.
bool FailWithLastWindowsError();
