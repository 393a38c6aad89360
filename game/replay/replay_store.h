// The player's recorded games: one replay script a game, in the folder the game keeps
// them in, each opening with comment lines that say its seed and length (the line the
// whole-game script has too), when it was played, its score and the stage it reached;
// the state the game started from follows them.
// The 20 newest are kept, and the best game's until a better one replaces it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kKeptNewestReplays = 20;

struct ReplayHeader {
    uint32_t seed = 0;
    long long frames = 0; // the game's frames, from the first title frame
    std::string played;   // "YYYY-MM-DD HH:MM:SS", local time
    int score = 0;        // the highest score the game reached
    int stage = 0;        // the last stage reached (6: the ending)
};

struct ReplayEntry {
    std::string path;
    ReplayHeader header;
    bool best = false; // the game with the highest score (the oldest of equals)
};

// The comment lines a replay opens with.
std::string FormatReplayHeader(const ReplayHeader& header);
// Reads them back from a replay's text; false when they are missing or malformed.
bool ParseReplayHeader(const std::string& text, ReplayHeader* header);

// Writes a replay (the header, then `body`: the game's starting state and its steps)
// into `folder`, made when missing, through a temporary file; then keeps the newest and
// the best there and removes the rest.
// False, with the reason in *error, when it cannot be written.
bool SaveReplay(const std::string& folder, const ReplayHeader& header, const std::string& body, std::string* error);
// The replays of `folder`, newest first, the best marked; files without a replay
// header are left out (and left alone).
std::vector<ReplayEntry> ListReplays(const std::string& folder);
