// The shared object rules.
#include "shared_rules.h"

#include "assets.h"
#include "game_random.h"
#include "game_state.h"
#include "sound_calls.h"
#include "sounds.h"
#include <korvex/graphics.h>

#include <cmath>
#include <initializer_list>

namespace {

// Each bound is 2^30, so any value inside it truncates to an int without overflow.
constexpr double kFarthestDrawn = 1073741824.0; // 2^30: beyond any picture's reach
constexpr int kOffScreen = -1073741824;
constexpr int kSmallFrameWidth = 70, kSmallFrameHeight = 80;
constexpr int kBigFrameWidth = 105, kBigFrameHeight = 100;

} // namespace

int ScreenCoordinate(double value)
{
    // The test is written as a negated less-than so that NaN, for which every comparison is false,
    // also goes off screen, and infinities fail it too; for example -3.7 gives -3, while 2^31
    // gives kOffScreen.
    if (!(std::fabs(value) < kFarthestDrawn)) return kOffScreen;
    return int(value);
}

void MoveObject(GameObject& object)
{
    object.x += object.vx;
    object.y += object.vy;
}

bool BulletHitsPlayer(double bx, double by)
{
    // On each axis the bullet either lies strictly inside the player's box or starts before its
    // near edge and reaches past it; a bullet exactly on a bound misses.
    const bool xHit = (player_x + 20 < bx && bx < player_x + 40) || (bx < player_x + 20 && player_x + 20 < bx + shot_w);
    const bool yHit = (player_y + 5 < by && by < player_y + 30) || (by < player_y && player_y < by + shot_h);
    return xHit && yHit;
}

void TestBulletAgainstPlayer(const GameObject& bullet)
{
    if (player_down == 0 && BulletHitsPlayer(bullet.x, bullet.y)) player_down = 1;
}

bool SpanHit(double v, double lo, double hi, double before, double past, double extent)
{
    // For example, with lo 5 and hi 20, v 10 hits by the first clause; v 0 with before and past 5
    // and extent 8 hits by the second, since 0 < 5 and 5 < 8.
    return (lo < v && v < hi) || (v < before && past < v + extent);
}

bool ShotSpanHit(double v, double lo, double hi, double loEdge, int extent)
{
    return SpanHit(v, lo, hi, loEdge, loEdge, extent);
}

bool ShotHitsObject(int shot, double xLo, double xHi, double xEdge, double yLo, double yHi, double yEdge)
{
    return ShotSpanHit(shot_x[shot], xLo, xHi, xEdge, shot_w) && ShotSpanHit(shot_y[shot], yLo, yHi, yEdge, shot_h);
}

void RemoveShot(int shot) { shot_active[shot] = 0; }

void StartDestruction(GameObject& object, bool resetTimer)
{
    PlayEffect(tm2r_bom34_snd);
    object.destroyed = 1;
    if (resetTimer) object.timer = 0;
}

void FinishExplosion(GameObject& object, int points, int* counter)
{
    AddScore(points);
    if (counter != nullptr) ++*counter;
    object.active = 0;
    object.destroyed = 0;
}

void DrawSmallExplosionFrame(int x, int y, int sourceX)
{
    DrawPictureRegion(x, y, sourceX, 0, kSmallFrameWidth, kSmallFrameHeight, itsu_bomb_pic, 1, 0);
}

void DrawBigExplosionFrame(int x, int y, int sourceX)
{
    DrawPictureRegion(x, y, sourceX, 0, kBigFrameWidth, kBigFrameHeight, big_bomb_pic, 1, 0);
}

bool TakeArmouredHit(int& hp, int shot)
{
    SpawnHitSparks(shot_y[shot], shot_x[shot]);
    PlayEffect(tm2r_crash28r_snd);
    // The test comes before the decrement, so the destroying hit is the one that takes hp from 0
    // to -1.
    const bool finished = hp <= 0;
    --hp;
    return finished;
}

void SpawnHitSparks(int y, int x)
{
    // The draws are made one statement at a time: their order is part of a replay.
    const int sparkY = y - 4 - GameRandomInt(8);
    // Each spark's x takes one draw in turn: two offsets are added and two subtracted, and the
    // second pair uses the wider bound of 10.
    const int x1 = x + GameRandomInt(5);
    const int x2 = x - GameRandomInt(5);
    const int x3 = x + GameRandomInt(10);
    const int x4 = x - GameRandomInt(10);
    for (const int sparkX : {x1, x2, x3, x4}) DrawPicture(sparkX, sparkY, shot_efect_pic, 1);
}

void AddScore(int points) { score += points; }
