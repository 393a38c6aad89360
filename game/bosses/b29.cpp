// The strategic bomber. Above y 20 it sinks half a pixel per frame; below, it
// bounces between x 50 and 350 at 2 pixels per frame (4 once its hp is 40 or less)
// and fires from frame 40 of each 180-frame cycle. Its body destroys the player,
// and costs it a hit, also while it explodes. Its explosion is drawn here, over
// what the draw pass drew.
#include "bosses/b29.h"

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

constexpr double kSinkRow = 20;
constexpr double kSinkSpeed = 0.5;
constexpr int kWornHp = 40; // from here down it is drawn damaged and flies faster
constexpr int kFireFrom = 40;
constexpr int kCycleEnd = 180;
constexpr int kExplosionEnd = 20;
constexpr int kScore = 1000;
constexpr BigExplosionFrames kExplosionFrames = {{0, 6, 1}, {4, 9, 14}};

constexpr double kFanVx[kB29BulletCount] = {-6, -3, 0, 3, 6};
constexpr double kFanVy[kB29BulletCount] = {3, 4, 5, 4, 3};

double SweepSpeed() { return b29_hp <= kWornHp ? 4 : 2; }

// The position after this step's move decides the next speed.
void Fly()
{
    b29_y += b29_vy;
    if (b29_y < kSinkRow) {
        b29_vy = kSinkSpeed;
        return;
    }
    ++b29_timer;
    b29_x += b29_vx;
    b29_vy = 0;
    if (b29_x < 50) b29_vx = SweepSpeed();
    if (b29_x + 150 > 500) b29_vx = -SweepSpeed();
}

void AdvanceCycle()
{
    if (b29_timer >= kFireFrom) b29_firing = 1;
    if (b29_timer >= kCycleEnd) {
        b29_firing = 0;
        b29_timer = 0;
    }
}

// The player's box, measured with the player bullet's size, inside the fuselage or
// the wings.
bool BodyTouchesPlayer()
{
    const bool fuselage = b29_x + 40 < player_x + 10 && player_x + shot_w < b29_x + 100 && player_y > b29_y - 10 &&
                          player_y + shot_h < b29_y + 200;
    const bool wings = player_x + 10 > b29_x - 40 && player_x + shot_w < b29_x + 200 && player_y > b29_y + 10 &&
                       player_y + shot_h < b29_y + 60;
    return fuselage || wings;
}

void Destroy()
{
    b29_timer = 0;
    b29_firing = 0;
    PlayEffect(bom16_snd);
    b29_destroyed = 1;
}

void TestBodyHit()
{
    if (down_timer != 0 || !BodyTouchesPlayer()) return;
    if (b29_hp-- <= 0) Destroy();
    PlayEffect(tm2r_crash28r_snd);
    player_down = 1;
}

bool ShotInsideBomber(int shot)
{
    const double sx = shot_x[shot], sy = shot_y[shot], x = b29_x, y = b29_y;
    const bool wings = x - 10 < sx && sx + shot_w < x + 250 && y + 30 < sy && sy + shot_h < y + 123;
    const bool fuselage = x + 75 < sx && sx + shot_w < x + 170 && y < sy && sy + shot_h < y + 200;
    return wings || fuselage;
}

void TestPlayerShots()
{
    for (int i = 0; i < kShotCount; ++i) {
        if (shot_active[i] != 1 || b29_destroyed != 0 || !ShotInsideBomber(i)) continue;
        const bool finished = TakeArmouredHit(b29_hp, i);
        RemoveShot(i);
        if (finished) Destroy();
    }
}

void BurnAndScore()
{
    ++b29_expl_timer;
    const int x = ScreenCoordinate(b29_x), y = ScreenCoordinate(b29_y);
    const ExplosionPoint points[] = {{x - 20, y}, {x + 90, y}, {x + 20, y + 100}};
    DrawBossExplosion(points, b29_expl_timer, kExplosionFrames);
    if (b29_expl_timer > kExplosionEnd) {
        AddScore(kScore);
        b29_active = 0;
        b29_destroyed = 0;
    }
}

// The bomber's bullets hit on their own x test: from player_x + 20 to + 40, or
// reaching over player_x from the left of player_x + 20.
bool FanBulletHitsPlayer(const GameObject& bullet)
{
    const double bx = bullet.x, by = bullet.y;
    const bool xHit = (player_x + 20 < bx && bx < player_x + 40) || (bx < player_x + 20 && player_x < bx + shot_w);
    const bool yHit = (player_y + 5 < by && by < player_y + 30) || (by < player_y && player_y < by + shot_h);
    return xHit && yHit;
}

void UpdateFan()
{
    for (int i = 0; i < kB29BulletCount; ++i) {
        GameObject& bullet = b29_bullets[i];
        if (b29_firing == 0) {
            bullet.x = b29_x + 98;
            bullet.y = b29_y + 70;
            bullet.vx = kFanVx[i];
            bullet.vy = kFanVy[i];
            continue;
        }
        MoveObject(bullet);
        if (player_down == 0 && FanBulletHitsPlayer(bullet)) player_down = 1;
    }
}

} // namespace

void UpdateB29()
{
    if (b29_active != 0) {
        if (b29_destroyed == 0) Fly();
        AdvanceCycle();
        TestBodyHit();
        TestPlayerShots();
    }
    if (b29_destroyed != 0) BurnAndScore();
    UpdateFan();
}

void DrawB29()
{
    if (b29_active != 0 && b29_destroyed == 0) {
        const int x = ScreenCoordinate(b29_x), y = ScreenCoordinate(b29_y);
        DrawPictureStretched(x, y, x + 250, y + 200, b29_hp <= kWornHp ? b29dam_pic : b29_pic, 1);
    }
    if (b29_firing != 0) DrawEnemyBullets(b29_bullets);
}

void ResetB29ForNewGame() { b29_firing = b29_active = 0; }
