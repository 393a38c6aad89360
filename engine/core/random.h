// The engine's random numbers: MT19937 with the 1998 reference seeding, seeded from
// the millisecond clock at start-up (4357 when used before any seeding).
#pragma once

#include <korvex/core.h>

#include <cstdint>

uint32_t NextRandom32();
