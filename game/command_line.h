// The game's command line: what a player or a test asks of one run, read before the
// engine starts.
#pragma once

#include "game_program.h"

#include <string>
#include <utility>
#include <vector>

struct CommandLine {
    bool helpWanted = false;    // --help or -h: the reading stops there
    bool versionWanted = false; // --version: likewise
    GameOptions game;
    std::string inputPath;
    bool saveScoreOfReplay = false; // --save-score: a replay's best score is kept too
    std::string tracePath;
    std::string soundPath;
    std::vector<std::pair<long long, std::string>> screenshots;  // --screenshot-at frame and file
    std::vector<std::pair<std::string, std::string>> settings; // over the settings file's
};

// Reads argv[1..argc-1] into *line. False for an unknown option or a missing or bad
// value, with what is wrong in *error ("--music-volume 150: expected a volume from 0
// to 100").
bool ParseCommandLine(int argc, const char* const* argv, CommandLine* line, std::string* error);

// The usage text of --help, and the version of --version, on standard output.
void PrintUsage(const char* program);
void PrintVersion();
