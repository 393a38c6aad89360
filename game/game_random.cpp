// Counting wrapper over the engine's random generator.
#include "game_random.h"

#include <korvex/core.h>

namespace {
long long drawCount = 0;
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
    drawCount = 0;
}
