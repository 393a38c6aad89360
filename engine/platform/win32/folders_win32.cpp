// Folders on Windows: GetModuleFileNameW for the program's own file, file attributes
// and CreateDirectoryW for folders, a probe file for what may be written in them, the
// environment block and the Known Folders for the user's folders.
#include "platform/platform_folders.h"
#include "platform/platform_file_io.h"
#include "platform/win32/win32_text.h"

#include <cerrno>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace {

bool IsAbsoluteWindowsPath(const std::string& path)
{
    const bool driveRoot = path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
    const bool networkShare = path.size() >= 2 && (path[0] == '/' || path[0] == '\\') && (path[1] == '/' || path[1] == '\\');
    return driveRoot || networkShare;
}

// A Known Folder's path, or empty when the system has none for this user.
std::string KnownFolder(REFKNOWNFOLDERID id)
{
    wchar_t* found = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found))) path = EnginePathFromWide(found);
    CoTaskMemFree(found);
    return path;
}

// The value of an environment variable that names a folder, when it is absolute.
std::string AbsoluteFolderVariable(const char* name)
{
    std::string value = PlatformEnvironmentValue(name);
    for (char& c : value)
        if (c == '\\') c = '/';
    return IsAbsoluteWindowsPath(value) ? value : std::string();
}

} // namespace

std::string PlatformExecutablePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return EnginePathFromWide(std::wstring(buffer.data(), length));
        if (buffer.size() > (1u << 16)) return {};
        buffer.resize(buffer.size() * 2);
    }
}

PlatformPathKind PlatformKindOfPath(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PlatformPathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PlatformPathKind::Folder;
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? PlatformPathKind::Other : PlatformPathKind::File;
}

bool PlatformCreateFolders(const std::string& path)
{
    if (path.empty()) return false;
    // Each prefix ending before a separator (and the whole path) in turn, from the root
    // down; the folders inherit the parent's permissions (the user's own under %APPDATA%).
    for (size_t end = path.find_first_of("/\\", PlatformPathRootLength(path));; end = path.find_first_of("/\\", end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (prefix.size() > PlatformPathRootLength(path) && !CreateDirectoryW(WidePath(prefix).c_str(), nullptr) &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            return FailWithLastWindowsError();
        if (end == std::string::npos) break;
    }
    if (PlatformKindOfPath(path) == PlatformPathKind::Folder) return true;
    errno = ENOTDIR;
    return false;
}

bool PlatformCanWriteIn(const std::string& folder)
{
    if (PlatformKindOfPath(folder) != PlatformPathKind::Folder) return false;
    // Windows' permissions are lists of rules: the one sure answer is a file made there
    // (and gone again when its handle closes).
    const std::string probe = folder + "/.korvex-write-probe-" + std::to_string(GetCurrentProcessId()) + "-" +
                              std::to_string(GetCurrentThreadId());
    const HANDLE handle = CreateFileW(WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

std::string PlatformEnvironmentValue(const char* name)
{
    const std::wstring wideName = WideText(name == nullptr ? std::string() : std::string(name));
    if (wideName.empty()) return {};
    std::vector<wchar_t> buffer(256);
    for (;;) {
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), DWORD(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return Utf8Text(buffer.data(), length);
        if (length > (1u << 16)) return {};
        buffer.resize(length);
    }
}

std::string PlatformHomeFolder()
{
    const std::string profile = AbsoluteFolderVariable("USERPROFILE");
    return profile.empty() ? KnownFolder(FOLDERID_Profile) : profile;
}

std::string PlatformUserFilesFolder(PlatformUserFiles)
{
    // A player's settings and scores roam with the profile, as Windows' own programs'
    // do. %APPDATA% first, so that a launcher or a test may move them.
    const std::string appData = AbsoluteFolderVariable("APPDATA");
    return appData.empty() ? KnownFolder(FOLDERID_RoamingAppData) : appData;
}

std::vector<std::string> PlatformSystemFontFolders()
{
    std::vector<std::string> folders;
    std::string system = KnownFolder(FOLDERID_Fonts);
    if (system.empty()) {
        const std::string windows = AbsoluteFolderVariable("WINDIR");
        if (!windows.empty()) system = windows + "/Fonts";
    }
    if (!system.empty()) folders.push_back(system);
    // Fonts a user installs for themself (Windows 10 1809 and later).
    const std::string local = KnownFolder(FOLDERID_LocalAppData);
    if (!local.empty()) folders.push_back(local + "/Microsoft/Windows/Fonts");
    return folders;
}
