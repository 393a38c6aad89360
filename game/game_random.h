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
// The seed of the last SeedGameRandom (0 before one).
uint32_t GameRandomSeed();
// Seeds with `seed` and draws `draws` numbers (each GetRandomInt draws exactly one),
// so that the generator and the count stand where they stood after that many draws.
void PlaceGameRandom(uint32_t seed, long long draws);
