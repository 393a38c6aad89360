// The land battleship. The hull keeps between x 300 and 320 and between y -50 and
// 30; its turret aims during the first 48 frames of each 200-frame cycle and fires
// a pair of shells from frame 60. It cannot ram. When it is destroyed its mounted
// guns and launchers stop firing and vanish.
#include "bosses/land_battleship.h"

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

#include <initializer_list>

namespace {

// lb_timer runs 1..200 in a cycle. The turret aims while the value before this frame's step is at
// most 48. Firing starts at 60, and at 200 the cycle wraps to 1.
constexpr int kAimUntil = 48;
constexpr int kFireFrom = 60;
constexpr int kCycleEnd = 200;
constexpr int kExplosionEnd = 20;
constexpr int kScore = 1000;
// With the inclusive ranges, frame 0 shows at t 0..4, frame 1 at 6..14 and frame 2 at 16..19. The
// score comes once t passes 20.
constexpr BigExplosionFrames kExplosionFrames = {{0, 6, 16}, {4, 14, 19}};

// Speed is only reversed at the edges of the box, so inside it the hull keeps its last speed.
// After the reset, y -300 is below -50, which keeps vy 1 until y passes 30. x 210 is below 300,
// which replaces the reset's vx 1 with 0.1 on the first frame.
void SwayIntoPlace()
{
    if (lb_x > 320) lb_vx = -0.1;
    if (lb_x < 300) lb_vx = 0.1;
    if (lb_y > 30) lb_vy = -1;
    if (lb_y < -50) lb_vy = 1;
}

// 1 turns the turret to fire down-left, -1 down-right, 0 straight down.
void AimTurret()
{
    // For example, lb_x 310 and player_x 250 give 1, because 310 is more than 290.
    if (lb_x > player_x + 40) lb_turret_angle = 1;
    else if (player_x > lb_x + 200) lb_turret_angle = -1;
    else lb_turret_angle = 0;
}

void AdvanceCycle()
{
    // This is a post-increment, so the test sees the value before this frame's step. Aiming covers
    // old values 0..48, and the turret stays still through the shots fired from 60.
    if (lb_timer++ <= kAimUntil) AimTurret();
    if (lb_timer >= kFireFrom) lb_firing = 1;
    // Clearing lb_firing here makes the same frame's update park the shells on the turret again.
    if (lb_timer >= kCycleEnd) {
        lb_firing = 0;
        lb_timer = 1;
    }
}

bool ShotInsideHull(int shot)
{
    const double sx = shot_x[shot], sy = shot_y[shot];
    // The whole shot rectangle must lie strictly inside x+30..x+116 and y+70..y+230. A shot that
    // overlaps an edge misses.
    return lb_x + 30 < sx && sx + shot_w < lb_x + 116 && lb_y + 70 < sy && sy + shot_h < lb_y + 230;
}

void SilenceMountedGuns()
{
    // The guns stay active here. The update's destroyed branch clears their active flags later in
    // the same frame.
    for (GameObject* mounted : {&launchers[0], &launchers[1], &deck_guns[0], &deck_guns[1]}) {
        mounted->firing = 0;
        mounted->timer = 0;
    }
}

void RemoveMountedGuns()
{
    for (GameObject* mounted : {&launchers[0], &launchers[1], &deck_guns[0], &deck_guns[1]}) mounted->active = 0;
}

void TestPlayerShots()
{
    for (int i = 0; i < kShotCount; ++i) {
        // Once the hull is destroyed, shots pass through it and are not removed.
        if (shot_active[i] != 1 || lb_destroyed != 0 || !ShotInsideHull(i)) continue;
        const bool finished = TakeArmouredHit(lb_hp, i);
        // The shot is removed whether or not this hit finished the hull.
        RemoveShot(i);
        if (!finished) continue;
        PlayEffect(bom16_snd);
        lb_firing = 0;
        lb_timer = 0;
        SilenceMountedGuns();
        lb_destroyed = 1;
    }
}

void ParkShells()
{
    // Shell j is offset along the barrel. For example, angle 1 and j 1 put it at lb_x+50,
    // lb_y+210, moving at (-5, 6).
    for (int j = 0; j < kLandBattleshipBulletCount; ++j) {
        GameObject& shell = land_battleship_bullets[j];
        if (lb_turret_angle == 1) {
            shell.x = lb_x + 40 + 10 * j;
            shell.y = lb_y + 200 + 10 * j;
            shell.vx = -5;
            shell.vy = 6;
        } else if (lb_turret_angle == -1) {
            shell.x = lb_x + 80 - 10 * j;
            shell.y = lb_y + 200 + 10 * j;
            shell.vx = 5;
            shell.vy = 6;
        } else {
            shell.x = lb_x + 60 + 20 * j;
            shell.y = lb_y + 200;
            shell.vx = 0;
            shell.vy = 7;
        }
    }
}

void DrawExplosion()
{
    const int x = ScreenCoordinate(lb_x), y = ScreenCoordinate(lb_y);
    const ExplosionPoint points[] = {{x - 50, y + 40}, {x + 90, y + 40}, {x + 60, y + 99}};
    DrawBossExplosion(points, lb_expl_timer, kExplosionFrames);
    // Scoring and clearing happen in the draw pass. lb_expl_timer is not reset here; the new-game
    // reset zeroes it.
    if (lb_expl_timer > kExplosionEnd) {
        AddScore(kScore);
        lb_active = 0;
        lb_destroyed = 0;
    }
}

} // namespace

void UpdateLandBattleship()
{
    if (lb_active != 0) {
        if (lb_destroyed == 0) SwayIntoPlace();
        lb_x += lb_vx;
        lb_y += lb_vy;
        AdvanceCycle();
        TestPlayerShots();
    }
    // This runs even while the boss is inactive. Shells in flight keep flying; otherwise they are
    // parked at the current hull position.
    if (lb_firing != 0) FlyBulletsAtPlayer(land_battleship_bullets);
    else ParkShells();
    if (lb_destroyed != 0) {
        ++lb_expl_timer;
        RemoveMountedGuns();
    }
}

void DrawLandBattleship()
{
    if (lb_active != 0 && lb_destroyed == 0) {
        const int x = ScreenCoordinate(lb_x), y = ScreenCoordinate(lb_y);
        DrawPictureStretched(x, y, x + 150, y + 250, lat_pic, 1);
        DrawPictureRotated(x + 78, y + 200, 44, 44, 1.0, lb_turret_angle, houtou_pic, 1, 0);
    }
    if (lb_firing != 0) DrawEnemyBullets(land_battleship_bullets);
    if (lb_destroyed != 0) DrawExplosion();
}

void ResetLandBattleshipForNewGame()
{
    lb_x = 210;
    lb_y = -300;
    lb_vx = 1;
    lb_vy = 1;
    lb_hp = 40;
    // Zeroing lb_expl_timer makes the next game's explosion start from frame 0.
    lb_destroyed = lb_expl_timer = lb_firing = lb_timer = lb_active = 0;
}
