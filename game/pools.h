// The fixed pools of GameObject records, one per kind of enemy, bullet and rocket.
// Every loop over a pool runs from the first record to the last.
#pragma once

#include "game_object.h"

constexpr int kJ7wCount = 8;
constexpr int kJ7wBulletCount = 8; // bullet i belongs to J7W i
constexpr int kBearcatCount = 8;
constexpr int kJu87Count = 8;
constexpr int kJu87BulletCount = 16; // bullets 2i and 2i+1 belong to Ju87 i
constexpr int kGekkoCount = 3;
constexpr int kGekkoBulletCount = 3;
constexpr int kBettyCount = 3;
constexpr int kBettyBulletCount = 9; // bullets 3i..3i+2 belong to Betty i
constexpr int kCarCount = 6;
constexpr int kCarRocketCount = 6;
constexpr int kDeckGunCount = 2;
constexpr int kDeckGunBulletCount = 2;
constexpr int kLauncherCount = 2;
constexpr int kLauncherRocketCount = 2;
constexpr int kShipTurretCount = 4;
constexpr int kShipTurretBulletCount = 8; // bullets 2i and 2i+1 belong to turret i
constexpr int kP61BulletCount = 6;
constexpr int kLandBattleshipBulletCount = 2;
constexpr int kBattleshipBulletCount = 8;
constexpr int kB29BulletCount = 5;

extern GameObject j7ws[kJ7wCount];
extern GameObject j7w_bullets[kJ7wBulletCount];
extern GameObject bearcats[kBearcatCount];
extern GameObject ju87s[kJu87Count];
extern GameObject ju87_bullets[kJu87BulletCount];
extern GameObject gekkos[kGekkoCount];
extern GameObject gekko_bullets[kGekkoBulletCount];
extern GameObject bettys[kBettyCount];
extern GameObject betty_bullets[kBettyBulletCount];
extern GameObject cars[kCarCount];
extern GameObject car_rockets[kCarRocketCount];
extern GameObject deck_guns[kDeckGunCount];
extern GameObject deck_gun_bullets[kDeckGunBulletCount];
extern GameObject launchers[kLauncherCount];
extern GameObject launcher_rockets[kLauncherRocketCount];
extern GameObject ship_turrets[kShipTurretCount];
extern GameObject ship_turret_bullets[kShipTurretBulletCount];
extern GameObject p61_bullets[kP61BulletCount];
extern GameObject land_battleship_bullets[kLandBattleshipBulletCount];
extern GameObject battleship_bullets[kBattleshipBulletCount];
extern GameObject b29_bullets[kB29BulletCount];
