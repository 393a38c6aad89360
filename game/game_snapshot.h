// The whole game state at one moment, as names and values: every traced scalar, every
// pool of the kinds table, the player's shots and the random generator's position. A
// recorded game keeps the state it started from, so that it replays on its own
// whatever the games before it left behind.
#pragma once

#include "game_object.h"
#include "game_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SnapshotInt {
    std::string name;
    int value = 0;
};

struct SnapshotDouble {
    std::string name;
    double value = 0;
};

struct SnapshotPool {
    std::string name;
    std::vector<GameObject> records;
};

struct GameSnapshot {
    uint32_t randomSeed = 0;   // the generator's last seed
    long long randomDraws = 0; // numbers drawn since that seed
    std::vector<SnapshotInt> ints;       // in the trace's order
    std::vector<SnapshotDouble> doubles; // in the trace's order
    std::array<int, kShotCount> shotActive{}, shotX{}, shotY{};
    std::vector<SnapshotPool> pools; // the kinds table's, bodies before bullets
};

// The state as it stands now.
GameSnapshot TakeGameSnapshot();
// Whether `snapshot` names every scalar and pool of this game, in order, with the
// pools' sizes; false with the first difference in *error.
bool SnapshotFitsThisGame(const GameSnapshot& snapshot, std::string* error);
// Puts every game variable, pool and shot back as in `snapshot` (one that fits this
// game), except the best score, and brings the random generator to its position.
void RestoreGameSnapshot(const GameSnapshot& snapshot);
