// A recorded game's starting state as comment lines of its replay ("# state ..."),
// which the script reader skips: the random generator's seed and draws, then every
// scalar, shot and pool record by name, one a line, numbers as plain text.
#pragma once

#include "game_snapshot.h"

#include <string>

// A replay may claim at most this many draws: a whole game draws about 6000, so this is
// years of play, and few enough to be drawn again in seconds when it is played.
constexpr long long kMostSnapshotDraws = 1'000'000'000LL;

// The "# state" lines of `snapshot`.
std::string FormatSnapshotHeader(const GameSnapshot& snapshot);
// Whether `text` has any "# state" line.
bool HasSnapshotHeader(const std::string& text);
// Reads the "# state" lines of `text`; false with the reason in *error ("line N: ...")
// when there are none, one is malformed, a number is out of range or a part is missing.
bool ParseSnapshotHeader(const std::string& text, GameSnapshot* snapshot, std::string* error);
