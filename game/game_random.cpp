// Counting wrapper over the engine's random generator.
#include "game_random.h"

#include <korvex/core.h>

namespace {
// Reset to 0 by SeedGameRandom, so it counts draws since the last seed, or since program start if
// there has been none.
long long drawCount = 0;
uint32_t lastSeed = 0;
}

int GameRandomInt(int max)
{
    ++drawCount;
    return GetRandomInt(max);
}

long long RandomDrawCount() { return drawCount; }

void SeedGameRandom(uint32_t seed)
{
    SeedRandom(seed);
    lastSeed = seed;
    drawCount = 0;
}

uint32_t GameRandomSeed() { return lastSeed; }

void PlaceGameRandom(uint32_t seed, long long draws)
{
    // The count is reset by the seed, then each GameRandomInt(0) draw adds one. For example, draws
    // = 3 makes three draws, and a draws of 0 or less makes none.
    SeedGameRandom(seed);
    while (drawCount < draws) GameRandomInt(0);
}
