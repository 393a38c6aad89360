// The large explosion of a boss, frame by frame and point by point.
#include "bosses/boss_explosion.h"

#include "shared_rules.h"

namespace {

constexpr int kFrameSourceX[3] = {0, 105, 210};

} // namespace

void DrawBossExplosion(std::span<const ExplosionPoint> points, int t, const BigExplosionFrames& frames)
{
    for (int frame = 0; frame < 3; ++frame) {
        if (t < frames.firstOfFrame[frame] || t > frames.lastOfFrame[frame]) continue;
        for (const ExplosionPoint& point : points) DrawBigExplosionFrame(point.x, point.y, kFrameSourceX[frame]);
    }
}
