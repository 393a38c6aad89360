// The mounted objects as their carriers handle them.
#include "ground/carrier_mounts.h"

#include "assets.h"
#include "enemies/enemy_rules.h"
#include "graphics/graphics.h"
#include "ground/deck_gun.h"
#include "ground/ship_turret.h"
#include "pools.h"
#include "shared_rules.h"

namespace {

constexpr int kBattleshipTurretHp = 30;
constexpr int kBattleshipDeckGunHp = 20;
// One starting angle per turret: turrets 0 and 1 at 0, turrets 2 and 3 at kTurretFacingUp.
constexpr double kTurretAngles[kShipTurretCount] = {0, 0, kTurretFacingUp, kTurretFacingUp};
constexpr int kShipGunAbove = 7;
constexpr int kTurretPivotX = 22, kTurretPivotY = 20;

// Stops firing and restarts the fire cycle from 0. Active and hp are left as they are.
void Silence(GameObject& object)
{
    object.firing = 0;
    object.timer = 0;
}

} // namespace

void ArmLandBattleshipMounts()
{
    // No pattern is set here, so each deck gun keeps the mounting it was last given: k from its
    // new-game reset, or 2 + i after ArmBattleshipMounts.
    for (GameObject& launcher : launchers) ArmObject(launcher);
    for (GameObject& gun : deck_guns) ArmObject(gun);
}

void SilenceLandBattleshipMounts()
{
    for (GameObject& launcher : launchers) Silence(launcher);
    for (GameObject& gun : deck_guns) Silence(gun);
}

void RemoveLandBattleshipMounts()
{
    for (GameObject& launcher : launchers) launcher.active = 0;
    for (GameObject& gun : deck_guns) gun.active = 0;
}

void ArmBattleshipMounts()
{
    for (int k = 0; k < kShipTurretCount; ++k) {
        ship_turrets[k].hp = kBattleshipTurretHp;
        ship_turrets[k].angle = kTurretAngles[k];
        ArmObject(ship_turrets[k]);
    }
    for (int i = 0; i < kDeckGunCount; ++i) {
        // Gun 0 goes to mounting 2 and gun 1 to mounting 3, which Mount in deck_gun places at bs_x
        // + 20 and bs_x + 140.
        deck_guns[i].pattern = 2 + i;
        deck_guns[i].hp = kBattleshipDeckGunHp;
        ArmObject(deck_guns[i]);
    }
}

void SilenceBattleshipMounts()
{
    // Only index 0 and 1 of each pool are silenced; any turret past 1 keeps its cycle running.
    Silence(deck_guns[0]);
    Silence(deck_guns[1]);
    Silence(ship_turrets[0]);
    Silence(ship_turrets[1]);
}

void RemoveBattleshipMounts()
{
    for (GameObject& turret : ship_turrets) turret.active = 0;
    for (GameObject& gun : deck_guns) gun.active = 0;
}

void DrawBattleshipMounts()
{
    // Only guns on mountings 2 and 3 are drawn here, 7 pixels above their position; DrawDeckGuns
    // draws the land battleship's.
    for (const GameObject& gun : deck_guns)
        if (IsBattleshipDeckGun(gun) && IsLive(gun))
            DrawPicture(ScreenCoordinate(gun.x), ScreenCoordinate(gun.y - kShipGunAbove), ship_gun_pic, 1);
    // Each turret picture turns about its point (22, 20), which is placed at the turret's
    // position.
    for (const GameObject& turret : ship_turrets)
        if (IsLive(turret))
            DrawPictureRotated(ScreenCoordinate(turret.x), ScreenCoordinate(turret.y), kTurretPivotX, kTurretPivotY, 1.0,
                               turret.angle, ship_hou_pic, 1, 0);
}
