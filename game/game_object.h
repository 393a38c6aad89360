// The one record of every enemy, enemy bullet and rocket. A record is free when
// active and destroyed are both 0; fields a kind does not use stay 0.
#pragma once

#include <cstdint>

struct GameObject {
    double x;           // left edge, screen pixels
    double y;           // top edge, screen pixels
    double vx;          // speed, pixels per frame
    double vy;
    int32_t expl_timer; // frames since destruction; drives the explosion
    int32_t destroyed;  // 1 while the explosion plays
    int32_t pattern;    // movement pattern or mounting chosen by the stage script
    int32_t timer;      // behaviour counter
    int32_t firing;     // 1 while this object's bullets fly
    int32_t hp;         // remaining hits; destroyed when a hit finds it at 0 or below
    int32_t active;     // 1 while the object exists
    int32_t spare;      // reserved; no kind uses it
    double angle;       // drawing angle in radians, or a per-kind value
};

static_assert(sizeof(GameObject) == 72, "GameObject keeps its 72-byte layout");
