// The game's state as the first frame of a run finds it, kept so that a later game can
// start from exactly that state: a recorded game then replays on its own, from a fresh
// start, whatever the games before it left behind.
#pragma once

#include <cstdint>

// Keeps the state as it stands now (after the assets are loaded, before frame 0).
void KeepFirstStartState();
// Puts every game variable, pool and bullet back as kept, except the best score, and
// seeds the random numbers with `seed`, their count starting again from 0.
void RestoreFirstStartState(uint32_t seed);
