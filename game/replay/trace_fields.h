// Every variable a replay trace shows, each under its own name: the scalar game
// state with the boss globals, and the object pools.
#pragma once

#include "game_object.h"

#include <span>

struct TracedInt {
    const char* name;
    const int* value;
};

struct TracedDouble {
    const char* name;
    const double* value;
};

struct TracedPool {
    const char* name;
    std::span<const GameObject> records;
};

std::span<const TracedInt> TracedInts();
std::span<const TracedDouble> TracedDoubles();
std::span<const TracedPool> TracedPools();
