// The whole game of tests/replays/full-game.txt, played once per test run:
// WholeGameReplay plays it and keeps its trace and standard error in the build folder,
// and every whole-game test reads them back instead of playing the game again.
#pragma once

#include "replay_support.h"

#include <cstdio>
#include <fstream>

constexpr const char* kWholeGameScript = "full-game.txt";

struct ScriptHeader {
    unsigned seed = 0;
    long long frames = 0;
};

// The first line of the script: "# seed S frames N".
inline ScriptHeader ReadScriptHeader(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    ScriptHeader header;
    if (std::sscanf(line.c_str(), "# seed %u frames %lld", &header.seed, &header.frames) != 2) header.frames = 0;
    return header;
}

inline std::string KeptWholeGameFile(const char* name)
{
    return (std::filesystem::path(KORVEX_WHOLE_GAME_DIR) / name).string();
}

// Plays the script as its header says, with the log on standard error, and keeps what
// the run left.
inline void PlayWholeGame()
{
    const ScriptHeader header = ReadScriptHeader(ReplayFolder::ScriptPath(kWholeGameScript));
    std::filesystem::create_directories(KORVEX_WHOLE_GAME_DIR);
    std::filesystem::remove(KeptWholeGameFile("status"));
    const ReplayFolder folder;
    const int status = folder.Play(kWholeGameScript,
                                   "--seed " + std::to_string(header.seed) + " --frames " + std::to_string(header.frames),
                                   "KORVEX_LOG_STDERR=1", KeptWholeGameFile("trace.jsonl"),
                                   KeptWholeGameFile("errors.txt"));
    WriteWholeFile(KeptWholeGameFile("status"), std::to_string(status));
}

// The kept run is current when it finished after the game and the script last changed.
inline bool IsKeptWholeGameCurrent()
{
    std::error_code error;
    const auto kept = std::filesystem::last_write_time(KeptWholeGameFile("status"), error);
    if (error) return false;
    for (const std::string& source : {std::string(VELLANTOR_EXECUTABLE), ReplayFolder::ScriptPath(kWholeGameScript)})
        if (std::filesystem::last_write_time(source, error) > kept || error) return false;
    return true;
}

// The kept run, read once per process; played here first when none is current (a
// test program started by hand rather than by ctest).
inline const ReplayRun& WholeGameRun()
{
    static const ReplayRun run = [] {
        if (!IsKeptWholeGameCurrent()) PlayWholeGame();
        return ReplayFolder::ReadReplayRun(std::atoi(ReadWholeFile(KeptWholeGameFile("status")).c_str()),
                                           KeptWholeGameFile("trace.jsonl"), KeptWholeGameFile("errors.txt"));
    }();
    return run;
}
