// Where things live on this system: the running program's own file, folders and their
// creation, and the environment values that name a user's folders.
#pragma once

#include <string>
#include <vector>

// The absolute path of the running program's executable, links resolved; empty when
// the system does not say.
std::string PlatformExecutablePath();

enum class PlatformPathKind { Missing, File, Folder, Other };
// What `path` names, links followed; Missing also when it cannot be looked at.
PlatformPathKind PlatformKindOfPath(const std::string& path);

// Creates every missing folder of `path`, new ones with mode 0700 (only the user may
// look inside); true when the whole path then names a folder (PlatformLastFileError,
// platform_file_io.h, tells why not).
bool PlatformCreateFolders(const std::string& path);

// True when the program may create and replace files in `folder` (false for a missing
// folder, one without write permission, or one on a read-only file system).
bool PlatformCanWriteIn(const std::string& folder);

// An environment variable's value; empty when it is unset.
std::string PlatformEnvironmentValue(const char* name);

// The user's home folder: $HOME, or the password database's entry; empty when neither
// gives an absolute path.
std::string PlatformHomeFolder();

enum class PlatformUserFiles { Data, Config };
// The folder under which programs keep a player's own files of one kind, each program in
// a folder of its own name inside it: $XDG_DATA_HOME or $XDG_CONFIG_HOME where those name
// absolute paths, otherwise ~/.local/share or ~/.config on POSIX; %APPDATA% (the roaming
// application data Known Folder) for both on Windows. Empty without a home folder.
std::string PlatformUserFilesFolder(PlatformUserFiles kind);

// The folders the system keeps its font files in, for a face matcher that reads them
// itself: the Fonts folder and the user's own fonts on Windows; the XDG font folders
// on POSIX (where fontconfig usually finds the faces instead).
std::vector<std::string> PlatformSystemFontFolders();
