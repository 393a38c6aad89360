// How a game sits on the desktop: the window's icon, where its data is found and where
// a player's own files are kept.
#pragma once

#include <string>

// The main window's icon from a picture file (at most 1024 x 1024; the transparent
// colour and the file's alpha are see-through), after start-up: 0 or -1.
int SetWindowIconPicture(const char* path);

// The folder holding the running program's executable; empty when the system does not say.
std::string EngineProgramFolder();
// The working directory as an absolute path; empty when it cannot be read.
std::string EngineWorkingFolder();
// Makes `path` the working directory: 0, or -1 when it cannot be entered. Called before
// start-up, it is the folder the engine starts in, against which relative paths are
// resolved and below which archives are looked for.
int EngineSetWorkingFolder(const char* path);
// What a path names after translation: 0 nothing (or nothing that can be looked at),
// 1 a file, 2 a folder.
int EnginePathKind(const char* path);
// Creates every missing folder of the path, new ones readable by the user alone: 0 when
// the path then names a folder, -1 otherwise.
int EngineCreateFolders(const char* path);
// The folder a program keeps a player's files of one kind in, by the XDG base
// directories: Data is $XDG_DATA_HOME/<program> (by default ~/.local/share/<program>),
// Config $XDG_CONFIG_HOME/<program> (by default ~/.config/<program>); a variable holding
// a relative path counts as unset. Nothing is created; empty without a home folder.
enum class UserFolderKind { Data, Config };
std::string EngineUserFolder(UserFolderKind kind, const char* program);
