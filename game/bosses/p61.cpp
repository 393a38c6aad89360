// The twin-boom fighter. It steers towards the player every frame but only moves
// for the first 89 frames of each 200-frame cycle; from frame 100 of the cycle its
// bullets fly. Its body hurts the player, and costs it a hit, even while exploding.
#include "bosses/p61.h"

#include "assets.h"
#include "boss_state.h"
#include "bosses/boss_bullets.h"
#include "bosses/boss_explosion.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "pools.h"
#include "shared_rules.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

constexpr int kMoveFrames = 89;
constexpr int kFireFrom = 100;
constexpr int kCycleEnd = 200;
constexpr int kExplosionEnd = 20;
constexpr int kScore = 1000;
constexpr BigExplosionFrames kExplosionFrames = {{0, 6, 11}, {4, 9, 14}};

struct BulletStart {
    int dx, dy;      // offset from the fighter
    double vx, vy;   // speed when slow
    double fastVx, fastVy;
};

// Bullets 0..2 go up from the nose line, 3..5 down.
constexpr BulletStart kBulletStarts[kP61BulletCount] = {
    {15, -1, 0, -5, -1, -6}, {35, -1, 0, -5, 0, -6}, {55, -1, 0, -5, 1, -6},
    {10, 10, 0, 5, -1, 6},   {35, 10, 0, 5, 0, 6},   {60, 10, 0, 5, 1, 6},
};

double Speed() { return p61_fast == 1 ? 2 : 1; }

void SteerTowardsPlayer()
{
    p61_vx = p61_x > player_x ? -Speed() : Speed();
    p61_vy = p61_y > player_y ? -Speed() : Speed();
}

bool BodyTouchesPlayer()
{
    return player_x < p61_x + 60 && player_x + 60 > p61_x && player_y < p61_y + 50 && player_y + 50 > p61_y;
}

// Ramming destroys the player and costs the fighter one hit; the timer and the
// bullets are left as they are.
void TestBodyHit()
{
    if (down_timer != 0 || !BodyTouchesPlayer()) return;
    PlayEffect(tm2r_bom34_snd);
    PlayEffect(tm2r_crash28r_snd);
    if (p61_hp-- <= 0) {
        PlayEffect(tm2r_bom34_snd);
        p61_destroyed = 1;
    }
    player_down = 1;
}

void AdvanceCycle()
{
    if (p61_timer++ < kMoveFrames) {
        p61_x += p61_vx;
        p61_y += p61_vy;
    }
    if (p61_timer >= kFireFrom) p61_firing = 1;
    if (p61_timer >= kCycleEnd) {
        p61_firing = 0;
        p61_timer = 1;
    }
}

bool ShotHitsP61(int shot)
{
    const double sx = shot_x[shot];
    const bool xHit = (p61_x - 20 < sx && sx < p61_x + 90) || (sx < p61_x - 20 && sx + shot_w > p61_x);
    return xHit && ShotSpanHit(shot_y[shot], p61_y, p61_y + 80, p61_y, shot_h);
}

void TestPlayerShots()
{
    for (int i = 0; i < kShotCount; ++i) {
        if (shot_active[i] != 1 || p61_destroyed != 0 || !ShotHitsP61(i)) continue;
        const bool finished = TakeArmouredHit(p61_hp, i);
        RemoveShot(i);
        if (!finished) continue;
        PlayEffect(bom16_snd);
        p61_destroyed = 1;
        p61_timer = 0;
        p61_firing = 0;
    }
}

void ParkBullets()
{
    for (int i = 0; i < kP61BulletCount; ++i) {
        const BulletStart& start = kBulletStarts[i];
        GameObject& bullet = p61_bullets[i];
        bullet.x = p61_x + start.dx;
        bullet.y = p61_y + start.dy;
        bullet.vx = p61_fast == 1 ? start.fastVx : start.vx;
        bullet.vy = p61_fast == 1 ? start.fastVy : start.vy;
    }
}

void UpdateBullets()
{
    if (p61_firing == 0) {
        ParkBullets();
        return;
    }
    FlyBulletsAtPlayer(p61_bullets);
}

void DrawExplosion()
{
    const int x = ScreenCoordinate(p61_x), y = ScreenCoordinate(p61_y);
    const ExplosionPoint points[] = {{x - 20, y}, {x + 60, y}};
    DrawBossExplosion(points, p61_expl_timer, kExplosionFrames);
    if (p61_expl_timer > kExplosionEnd) {
        AddScore(kScore);
        p61_active = 0;
        p61_destroyed = 0;
    }
}

} // namespace

void UpdateP61()
{
    if (p61_active != 0) {
        if (p61_destroyed == 0) SteerTowardsPlayer();
        TestBodyHit();
        AdvanceCycle();
        TestPlayerShots();
    }
    UpdateBullets();
    if (p61_destroyed != 0) ++p61_expl_timer;
}

void DrawP61()
{
    if (p61_active != 0 && p61_destroyed == 0) DrawPicture(ScreenCoordinate(p61_x), ScreenCoordinate(p61_y), p61_pic, 1);
    if (p61_firing != 0) DrawEnemyBullets(p61_bullets);
    if (p61_destroyed != 0) DrawExplosion();
}

void ResetP61ForNewGame()
{
    p61_x = 180;
    p61_y = -100;
    p61_vx = 0;
    p61_vy = 1;
    p61_hp = 40;
    p61_fast = p61_expl_timer = p61_firing = p61_timer = p61_active = 0;
}
