// Portable or installed: the working directory holds the game's Data, or the data sits
// in the install tree beside the program.
#include "game_folders.h"

#include <korvex/core.h>
#include <korvex/desktop.h>

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kProgramName = "vellantor";
constexpr const char* kPortableScoreFile = "Data\\score.txt";
// From games/, where the executable is installed, to the folder holding Data.
constexpr const char* kInstalledDataFromProgram = "/../share/games/vellantor";

GameFolders folders;

// A folder holding the game's data: Data with the title picture in it, or the archive
// that stands in for Data. A Data folder of something else (a player's own ~/Data) does
// not keep the installed game from its data.
bool HoldsGameData(const std::string& folder)
{
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    return EnginePathKind((prefix + "Data/Title.png").c_str()) == 1 ||
           EnginePathKind((prefix + "Data.KVA").c_str()) == 1;
}

// The data installed beside the program, or "" when there is none.
std::string InstalledDataFolder()
{
    const std::string program = EngineProgramFolder();
    if (program.empty()) return {};
    const std::string installed = program + kInstalledDataFromProgram;
    return HoldsGameData(installed) ? installed : std::string();
}

// A copy of the game the player may keep the best score beside: its Data can be
// written, and it is not the installed data itself (started in that folder).
bool IsWritableCopy(const std::string& installed)
{
    std::error_code error;
    if (!installed.empty() && std::filesystem::equivalent(installed, ".", error)) return false;
    return EngineIsFolderWritable("Data") == 1;
}

// The best score goes to the player's own data folder.
void KeepScoreInUserFolder()
{
    folders.scoreFolder = EngineUserFolder(UserFolderKind::Data, kProgramName);
    if (!folders.scoreFolder.empty()) folders.scoreFile = folders.scoreFolder + "/score.txt";
    else
        std::fputs("vellantor: no home folder: the best score is kept in the data folder, where it may not be saved\n",
                   stderr);
}

} // namespace

const GameFolders& ChooseGameFolders()
{
    folders = GameFolders{};
    folders.startFolder = EngineWorkingFolder();
    folders.scoreFile = kPortableScoreFile;
    const std::string installed = InstalledDataFolder();
    if (HoldsGameData("")) {
        // The game's data here is played; a copy that cannot keep the score sends it to
        // the player's folder.
        if (!IsWritableCopy(installed)) KeepScoreInUserFolder();
        return folders;
    }
    if (installed.empty() || EngineSetWorkingFolder(installed.c_str()) != 0) {
        // No install to turn to: whatever Data the working directory holds, as always.
        if (EnginePathKind("Data") != 2)
            std::fprintf(stderr, "vellantor: no Data folder here%s%s; playing without pictures and sounds\n",
                         installed.empty() ? "" : " or in ", installed.c_str());
        return folders;
    }
    folders.installed = true;
    KeepScoreInUserFolder();
    return folders;
}
const GameFolders& CurrentGameFolders() { return folders; }

std::string ReplayFolderPath()
{
    if (!folders.scoreFolder.empty()) return folders.scoreFolder + "/replays";
    return EngineTranslatePath("Data") + "/replays";
}

std::string PlayerFilePath(const std::string& path)
{
    if (!folders.installed || folders.startFolder.empty() || path.empty() || std::filesystem::path(path).is_absolute()) return path;
    return folders.startFolder + "/" + path;
}
