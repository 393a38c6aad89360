// Deck guns. Gun i owns deck_gun_bullets[i], which waits at the muzzle and is fired
// level, left from mountings 0 and 2, right from 1 and 3. A gun takes its position
// from its carrier every frame.
#include "ground/deck_gun.h"

#include "assets.h"
#include "boss_state.h"
#include "enemies/enemy_rules.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "pools.h"
#include "shared_rules.h"

namespace {

constexpr int kFireAt = 50;
// The cycle: firing starts when the timer reaches 50 and stops at 200, where the timer goes back
// to 1. The next volley then comes 49 counted frames later, and each volley lasts 150.
constexpr int kCycleEnd = 200;
constexpr double kBulletSpeed = 5;
constexpr int kPoints = 100;
constexpr int kPivot = 15;

// The position (and for the land battleship the heading) its mounting gives a gun.
void Mount(GameObject& gun)
{
    // Mountings 0 and 1 follow lb_x and lb_y and set a heading; 2 and 3 follow bs_x and bs_y and
    // keep theirs. Any other pattern leaves the position as moved.
    switch (gun.pattern) {
    case 0:
        gun.x = lb_x + 20;
        gun.y = lb_y + 110;
        gun.angle = 0;
        break;
    case 1:
        gun.x = lb_x + 130;
        gun.y = lb_y + 111;
        gun.angle = -3.2;
        break;
    case 2:
        gun.x = bs_x + 20;
        gun.y = bs_y + 480;
        break;
    case 3:
        gun.x = bs_x + 140;
        gun.y = bs_y + 480;
        break;
    default: break;
    }
}

bool FiresRight(const GameObject& gun) { return gun.pattern == 1 || gun.pattern == 3; }

void Operate(GameObject& gun)
{
    MoveObject(gun);
    // Runs after MoveObject, so the mounting overrides the position any velocity gave.
    Mount(gun);
    // The timer only counts while the gun is below the top edge, at y > 0.
    if (gun.y > 0) ++gun.timer;
    if (gun.timer >= kFireAt) gun.firing = 1;
    if (gun.timer >= kCycleEnd) {
        gun.firing = 0;
        gun.timer = 1;
    }
    // Each active shot inside the gun's box is passed with the gun's hp to HitArmour, and
    // destruction starts only when that returns true.
    for (int s = 0; s < kShotCount; ++s)
        if (shot_active[s] == 1 && ShotHitsObject(s, gun.x - 8, gun.x + 35, gun.x - 8, gun.y, gun.y + 50, gun.y) &&
            HitArmour(gun.hp, s))
            StartDestruction(gun, true);
}

bool BulletHits(const GameObject& bullet)
{
    return SpanHit(bullet.x, player_x + 10, player_x + 40, player_x + 10, player_x, shot_w) &&
           SpanHit(bullet.y, player_y + 5, player_y + 30, player_y + 30, player_y, shot_h);
}

void UpdateBullet(const GameObject& gun, GameObject& bullet)
{
    // While the gun fires, the bullet flies; otherwise it waits 6 below the gun's position with
    // speed 5 set, so each volley starts from the muzzle.
    if (gun.firing == 1) {
        MoveObject(bullet);
        if (player_down == 0 && BulletHits(bullet)) player_down = 1;
        return;
    }
    bullet.x = gun.x;
    bullet.y = gun.y + 6;
    bullet.vx = FiresRight(gun) ? kBulletSpeed : -kBulletSpeed;
    bullet.vy = 0;
}

} // namespace

bool IsBattleshipDeckGun(const GameObject& gun) { return gun.pattern == 2 || gun.pattern == 3; }

void UpdateDeckGuns()
{
    for (int i = 0; i < kDeckGunCount; ++i) {
        GameObject& gun = deck_guns[i];
        // The bullet is updated even when the gun is not live, so it follows the gun's firing
        // flag.
        if (IsLive(gun)) Operate(gun);
        UpdateBullet(gun, deck_gun_bullets[i]);
        if (gun.destroyed != 0) ++gun.expl_timer;
    }
}

void DrawDeckGuns()
{
    for (int i = 0; i < kDeckGunCount; ++i) {
        GameObject& gun = deck_guns[i];
        // Guns on the battleship are skipped here; DrawBattleshipMounts draws them.
        if (IsLive(gun) && !IsBattleshipDeckGun(gun))
            DrawPictureRotated(ScreenCoordinate(gun.x), ScreenCoordinate(gun.y), kPivot, kPivot, 1.0, gun.angle,
                               lat_gun_pic, 1, 0);
        if (gun.destroyed != 0 && PlayQuickExplosion(gun, gun.x - 30, gun.y - 10, kPoints, &ground_kills))
            gun.expl_timer = 0;
        if (gun.firing != 0) DrawAtObject(deck_gun_bullets[i], eshot_pic);
    }
}

void ResetDeckGunForNewGame(int k)
{
    GameObject& gun = deck_guns[k];
    // Gun 0 goes on the land battleship's left mounting and gun 1 on its right, with 15 hit points
    // each.
    gun.pattern = k;
    gun.hp = 15;
    gun.timer = gun.destroyed = gun.firing = gun.active = 0;
}

void DrawBattleshipDeckGunBullets()
{
    for (int i = 0; i < kDeckGunCount; ++i)
        if (IsBattleshipDeckGun(deck_guns[i]) && deck_guns[i].firing == 1) DrawAtObject(deck_gun_bullets[i], eshot_pic);
}
