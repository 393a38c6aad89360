// Reading a replay's starting state.
#include "replay/replay_start_state.h"

#include "replay/snapshot_header.h"

#include <fstream>
#include <sstream>

bool ReadReplayStartState(const std::string& text, const std::string& name, std::optional<GameSnapshot>* state,
                          std::string* error)
{
    state->reset();
    // A text with no "# state" line at all is not an error here: the result is true with *state
    // left empty.
    if (!HasSnapshotHeader(text)) return true;
    GameSnapshot snapshot;
    std::string reason;
    if (!ParseSnapshotHeader(text, &snapshot, &reason) || !SnapshotFitsThisGame(snapshot, &reason)) {
        *error = name + ": " + reason;
        return false;
    }
    *state = std::move(snapshot);
    return true;
}

bool LoadReplayStartState(const std::string& path, std::optional<GameSnapshot>* state, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Only a file that cannot be opened fails here; an empty file reads as text without state
    // lines, so it gives true and no state.
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    return ReadReplayStartState(text.str(), path, state, error);
}
