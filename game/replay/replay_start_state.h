// The game state a replay starts from, read from its "# state" lines and checked
// against this game's tables.
#pragma once

#include "game_snapshot.h"

#include <optional>
#include <string>

// From a replay's text: no state when it has no "# state" line (a script written by
// hand starts from the state the program starts with); false with "NAME: reason" in
// *error when the lines are damaged or do not fit this game.
bool ReadReplayStartState(const std::string& text, const std::string& name, std::optional<GameSnapshot>* state,
                          std::string* error);
// The same from the file at `path`; false with "PATH: reason" when it cannot be read.
bool LoadReplayStartState(const std::string& path, std::optional<GameSnapshot>* state, std::string* error);
