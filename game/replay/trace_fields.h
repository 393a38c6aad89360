// Every scalar a replay trace shows, each under its own name: the game state with the
// boss globals. The object pools follow under the names the kinds table gives them.
#pragma once

#include <span>

struct TracedInt {
    const char* name;
    const int* value;
};

struct TracedDouble {
    const char* name;
    const double* value;
};

std::span<const TracedInt> TracedInts();
std::span<const TracedDouble> TracedDoubles();
