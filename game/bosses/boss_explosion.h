// The large explosion every boss shows where it breaks up: the three frames of the
// big explosion sheet, each drawn at every point of the boss while the explosion
// timer lies in that frame's range.
#pragma once

#include <span>

struct ExplosionPoint {
    int x, y;
};

// The frames a boss shows, in drawing order: a frame later in the list is drawn
// over the earlier ones. Ranges are inclusive; the timer never goes below 0.
struct BigExplosionFrames {
    int firstOfFrame[3];
    int lastOfFrame[3];
};

void DrawBossExplosion(std::span<const ExplosionPoint> points, int t, const BigExplosionFrames& frames);
