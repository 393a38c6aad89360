// Folders on a POSIX system: /proc/self/exe for the program's own file, stat and mkdir
// for folders, access for what may be written in them, the environment and the password database for the home folder.
#include "platform/platform_folders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// readlink writes no terminator and truncates silently. A result that fills the buffer may be cut,
// so the buffer doubles until the length is shorter. It gives up past 1 MiB; empty on failure.
std::string PlatformExecutablePath()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (size_t(length) < buffer.size()) return std::string(buffer.data(), size_t(length));
        if (buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// stat follows links, so a link to a folder counts as a Folder and a broken link as Missing.
PlatformPathKind PlatformKindOfPath(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return PlatformPathKind::Missing;
    if (S_ISDIR(status.st_mode)) return PlatformPathKind::Folder;
    return S_ISREG(status.st_mode) ? PlatformPathKind::File : PlatformPathKind::Other;
}

bool PlatformCreateFolders(const std::string& path)
{
    if (path.empty()) return false;
    // Each prefix ending before a "/" (and the whole path) in turn, from the root down.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        // EEXIST is accepted even when the name is a file. The check after the loop catches that
        // case. New folders get mode 0700.
        if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    return PlatformKindOfPath(path) == PlatformPathKind::Folder;
}

bool PlatformCanWriteIn(const std::string& folder)
{
    // Creating files in a folder needs both write and search permission. access checks them for
    // the real user ID.
    return PlatformKindOfPath(folder) == PlatformPathKind::Folder && access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string PlatformEnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string PlatformHomeFolder()
{
    std::string home = PlatformEnvironmentValue("HOME");
    // HOME counts only when absolute; otherwise the password database's entry for the user is
    // used.
    if (home.empty() || home[0] != '/') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
    }
    // Empty when neither source gives an absolute path.
    return !home.empty() && home[0] == '/' ? home : std::string();
}

std::string PlatformUserFilesFolder(PlatformUserFiles kind)
{
    const bool data = kind == PlatformUserFiles::Data;
    // As the XDG base-directory rules say, the variable is used only when absolute. The fallbacks
    // are ~/.local/share and ~/.config.
    const std::string base = PlatformEnvironmentValue(data ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME");
    if (!base.empty() && base[0] == '/') return base;
    const std::string home = PlatformHomeFolder();
    if (home.empty()) return {};
    return home + (data ? "/.local/share" : "/.config");
}

std::vector<std::string> PlatformSystemFontFolders()
{
    // The folders are not checked to exist. The user's own fonts folder comes last, and only when
    // a data folder is known.
    std::vector<std::string> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    const std::string data = PlatformUserFilesFolder(PlatformUserFiles::Data);
    if (!data.empty()) folders.push_back(data + "/fonts");
    return folders;
}
