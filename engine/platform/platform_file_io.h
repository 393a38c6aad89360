// Whole-file operations used by the log and by the game's score file.
#pragma once

#include <string>
#include <string_view>

// Appends `data` to the file, creating it when missing. A symbolic link at `path` is
// refused, so a planted link cannot redirect the writes. Returns false on failure.
bool PlatformAppendToFile(const std::string& path, std::string_view data);

// Creates an empty file; false when the file already exists or cannot be made.
bool PlatformCreateNewFile(const std::string& path);

// Removes a file; false when there was none or it could not be removed.
bool PlatformRemoveFile(const std::string& path);

// Replaces the file's contents: writes a temporary file in the same folder, flushes it
// to disk and renames it over `path`. On any failure the old file is left untouched.
bool PlatformWriteFileAtomically(const std::string& path, std::string_view data);

// The steps of PlatformWriteFileAtomically, in order, for tests that fail one of them.
enum class FileWriteStep { Open, Write, Sync, Close, Rename };
// Called before each step; a non-zero errno value returned makes that step fail with it
// (the write then cleans up as after a real failure). Null, the default, removes it.
using FileWriteFault = int (*)(FileWriteStep step);
void PlatformSetFileWriteFault(FileWriteFault fault);

// Why the last call of this header that failed on this thread failed, in the system's
// plain words ("Permission denied", "No space left on device").
std::string PlatformLastFileError();

// The process's current directory, or an empty string when it cannot be read.
std::string PlatformCurrentDirectory();
bool PlatformSetCurrentDirectory(const std::string& path);

// How many leading bytes of a path written with "/" between folders name its root: 1
// for "/" on POSIX; on Windows 3 for "C:/", the server and share for "//server/share/",
// and 1 for "/" (the current drive's root). 0 for a relative path.
size_t PlatformPathRootLength(const std::string& path);
