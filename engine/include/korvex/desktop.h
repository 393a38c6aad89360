/// @file
/// @brief The window's icon, the program's and working folders, and a player's own folders.
///
/// How a game sits on the desktop: the window's icon, where its data is found and where
/// a player's own files are kept.
#pragma once

#include <string>

/// @name The window's icon
/// @{

/// Gives the main window an icon from a picture file, read through the program's
/// archives like any picture. Call it after start-up.
/// @param path A PNG, BMP, JPEG, TGA or DDS file of at most 1024 x 1024 pixels; its
///        transparent colour and its alpha are see-through.
/// @return 0; -1 before start-up, without a window, or when the file cannot be read or
///         decoded or is too large.
int SetWindowIconPicture(const char* path);

/// @}

/// @name Folders
/// These work before start-up and need no engine state.
/// @{

/// @return The folder holding the running program's executable, as an absolute path;
///         empty when the system does not say.
std::string EngineProgramFolder();

/// @return The working directory as an absolute path; empty when it cannot be read.
std::string EngineWorkingFolder();

/// Makes a folder the working directory. Called before start-up, it is the folder the
/// engine starts in: relative paths are resolved against it and archives are looked
/// for at or below it.
/// @param path The folder, "\\" or "/" separated.
/// @return 0; -1 when it cannot be entered (the working directory is then unchanged).
int EngineSetWorkingFolder(const char* path);

/// What a path names after translation (see EngineTranslatePath).
/// @return 0 nothing (or nothing that can be looked at), 1 a file, 2 a folder.
int EnginePathKind(const char* path);

/// Creates every missing folder of a path; new folders are readable by the user alone.
/// @return 0 when the path then names a folder, -1 otherwise.
int EngineCreateFolders(const char* path);

/// Whether the program may create and replace files in a folder, so that a game can
/// tell a copy it may keep a player's files beside from one it may only read (a
/// system-wide install, a read-only medium).
/// @param path The folder, translated as EngineTranslatePath does.
/// @return 1 when files can be written there; 0 for a missing folder, a folder without
///         write permission or one on a read-only file system.
int EngineIsFolderWritable(const char* path);
/// The kinds of a player's own files, after the XDG base directories.
enum class UserFolderKind {
    Data,   ///< $XDG_DATA_HOME/\<program\>, by default ~/.local/share/\<program\>: scores, saves
    Config, ///< $XDG_CONFIG_HOME/\<program\>, by default ~/.config/\<program\>: settings
};

/// The folder a program keeps a player's files of one kind in. A variable that holds a
/// relative path counts as unset. Nothing is created (see EngineCreateFolders).
/// @param kind Data or Config.
/// @param program The program's folder name, such as "vellantor".
/// @return The folder; empty without a home folder.
std::string EngineUserFolder(UserFolderKind kind, const char* program);

/// @}
