// The game's random numbers: the engine's generator, counted so that a replay's
// trace can show how many numbers each frame drew.
#pragma once

#include <cstdint>

// 0..max inclusive, as GetRandomInt.
int GameRandomInt(int max);
// Numbers drawn since the program started, or since the last SeedGameRandom.
long long RandomDrawCount();
// Seeds the engine's generator and starts the count again from 0, as a fresh run
// seeded with `seed` would stand.
void SeedGameRandom(uint32_t seed);
