// The battleship. It turns back below y 180 and above y -670; its secondary guns
// count only while the hull lies between y -500 and -20 and fire a ring of eight
// bullets from frame 60 of each 300-frame cycle. It cannot ram. Destroyed, it loses
// its turrets and deck guns, burns, then slides down and scores once it is gone
// below the screen.
#include "bosses/battleship.h"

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

constexpr int kFireFrom = 60;
constexpr int kCycleEnd = 300;
constexpr int kBurnEnd = 20;
constexpr double kWreckSlide = 3;
constexpr int kGoneBelow = 480;
constexpr int kScore = 3000;
constexpr BigExplosionFrames kExplosionFrames = {{0, 6, 16}, {4, 14, 19}};

// The secondary guns' ring, bullets 0..7.
constexpr double kRingVx[kBattleshipBulletCount] = {0, 1, 2, 1, 0, -1, -2, -1};
constexpr double kRingVy[kBattleshipBulletCount] = {2, 1, 0, -1, -2, -1, 0, 1};

void Cruise()
{
    if (bs_y > 180) bs_vy = -1;
    if (bs_y < -670) bs_vy = 1;
    if (-500 < bs_y && bs_y < -20) ++bs_timer;
}

void AdvanceCycle()
{
    if (bs_timer >= kFireFrom) bs_firing = 1;
    if (bs_timer >= kCycleEnd) {
        bs_firing = 0;
        bs_timer = 1;
    }
}

bool ShotInsideHull(int shot)
{
    const double sx = shot_x[shot], sy = shot_y[shot];
    return bs_x + 50 < sx && sx + shot_w < bs_x + 155 && bs_y + 490 < sy && sy + shot_h < bs_y + 690;
}

void SilenceGuns()
{
    for (GameObject* gun : {&deck_guns[0], &deck_guns[1], &ship_turrets[0], &ship_turrets[1]}) {
        gun->firing = 0;
        gun->timer = 0;
    }
}

void TestPlayerShots()
{
    for (int i = 0; i < kShotCount; ++i) {
        if (shot_active[i] != 1 || bs_destroyed != 0 || !ShotInsideHull(i)) continue;
        const bool finished = TakeArmouredHit(bs_hp, i);
        RemoveShot(i);
        if (!finished) continue;
        bs_firing = 0;
        bs_timer = 0;
        SilenceGuns();
        PlayEffect(bom16_snd);
        bs_destroyed = 1;
    }
}

void ParkRing()
{
    for (int i = 0; i < kBattleshipBulletCount; ++i) {
        GameObject& bullet = battleship_bullets[i];
        bullet.x = bs_x + 92;
        bullet.y = bs_y + 610;
        bullet.vx = kRingVx[i];
        bullet.vy = kRingVy[i];
    }
}

bool ShowsOnDeck(const GameObject& object) { return object.active == 1 && object.destroyed == 0; }

// The deck guns on this hull (mountings 2 and 3) and the main turrets.
void DrawMountedGuns()
{
    for (const GameObject& gun : deck_guns) {
        if ((gun.pattern == 2 || gun.pattern == 3) && ShowsOnDeck(gun))
            DrawPicture(ScreenCoordinate(gun.x), ScreenCoordinate(gun.y) - 7, ship_gun_pic, 1);
    }
    for (const GameObject& turret : ship_turrets) {
        if (ShowsOnDeck(turret))
            DrawPictureRotated(ScreenCoordinate(turret.x), ScreenCoordinate(turret.y), 22, 20, 1.0, turret.angle,
                               ship_hou_pic, 1, 0);
    }
}

void RemoveMountedGuns()
{
    for (GameObject& turret : ship_turrets) turret.active = 0;
    for (GameObject& gun : deck_guns) gun.active = 0;
}

void DrawWreck()
{
    RemoveMountedGuns();
    const int x = ScreenCoordinate(bs_x), y = ScreenCoordinate(bs_y);
    const ExplosionPoint points[] = {{x - 10, y + 600}, {x + 90, y + 650}, {x + 160, y + 600}};
    DrawBossExplosion(points, bs_expl_timer, kExplosionFrames);
    if (bs_expl_timer <= kBurnEnd) return;
    bs_vy = kWreckSlide;
    if (bs_y > kGoneBelow) {
        AddScore(kScore);
        bs_active = 0;
        bs_destroyed = 0;
    }
}

} // namespace

void UpdateBattleship()
{
    if (bs_active != 0) {
        if (bs_destroyed == 0) Cruise();
        bs_y += bs_vy;
        AdvanceCycle();
        TestPlayerShots();
    }
    if (bs_firing != 0) FlyBulletsAtPlayer(battleship_bullets);
    else ParkRing();
    if (bs_destroyed != 0) ++bs_expl_timer;
}

void DrawBattleship()
{
    if (bs_active == 0) return;
    const int x = ScreenCoordinate(bs_x), y = ScreenCoordinate(bs_y);
    DrawPictureStretched(x, y, x + 200, y + 1000, ship_pic, 1);
    DrawMountedGuns();
    if (bs_destroyed != 0) DrawWreck();
}

void ResetBattleshipForNewGame() { bs_firing = bs_active = 0; }
