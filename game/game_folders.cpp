// Portable or installed: the working directory holds Data, or the data sits in the
// install tree beside the program.
#include "game_folders.h"

#include <korvex/desktop.h>

#include <cstdio>

namespace {

constexpr const char* kProgramName = "vellantor";
constexpr const char* kPortableScoreFile = "Data\\score.txt";
// From games/, where the executable is installed, to the folder holding Data.
constexpr const char* kInstalledDataFromProgram = "/../share/games/vellantor";

GameFolders folders;

// A folder holding Data, or the archive that stands in for it.
bool HoldsData(const std::string& folder)
{
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    return EnginePathKind((prefix + "Data").c_str()) == 2 || EnginePathKind((prefix + "Data.KVA").c_str()) == 1;
}

} // namespace

const GameFolders& ChooseGameFolders()
{
    folders = GameFolders{};
    folders.startFolder = EngineWorkingFolder();
    folders.scoreFile = kPortableScoreFile;
    if (HoldsData("")) return folders;
    const std::string program = EngineProgramFolder();
    const std::string installed = program.empty() ? std::string() : program + kInstalledDataFromProgram;
    if (installed.empty() || !HoldsData(installed) || EngineSetWorkingFolder(installed.c_str()) != 0) {
        std::fprintf(stderr, "vellantor: no Data folder here%s%s; playing without pictures and sounds\n",
                     installed.empty() ? "" : " or in ", installed.c_str());
        return folders;
    }
    folders.installed = true;
    folders.scoreFolder = EngineUserFolder(UserFolderKind::Data, kProgramName);
    if (!folders.scoreFolder.empty()) folders.scoreFile = folders.scoreFolder + "/score.txt";
    else std::fputs("vellantor: no home folder: the best score is kept in the data folder, where it may not be saved\n", stderr);
    return folders;
}

const GameFolders& CurrentGameFolders() { return folders; }

std::string PlayerFilePath(const std::string& path)
{
    if (!folders.installed || folders.startFolder.empty() || path.empty() || path[0] == '/') return path;
    return folders.startFolder + "/" + path;
}
