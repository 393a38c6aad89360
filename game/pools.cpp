// The object pools, zero at program load.
#include "pools.h"

// Bodies come before their bullets. Each bullet pool holds the body count times the bullets each
// body owns, for example Ju87 8 × 2 = 16 and Betty 3 × 3 = 9.
GameObject j7ws[kJ7wCount] = {};
GameObject j7w_bullets[kJ7wBulletCount] = {};
GameObject bearcats[kBearcatCount] = {};
GameObject ju87s[kJu87Count] = {};
GameObject ju87_bullets[kJu87BulletCount] = {};
GameObject gekkos[kGekkoCount] = {};
GameObject gekko_bullets[kGekkoBulletCount] = {};
GameObject bettys[kBettyCount] = {};
GameObject betty_bullets[kBettyBulletCount] = {};
GameObject cars[kCarCount] = {};
GameObject car_rockets[kCarRocketCount] = {};
GameObject deck_guns[kDeckGunCount] = {};
GameObject deck_gun_bullets[kDeckGunBulletCount] = {};
GameObject launchers[kLauncherCount] = {};
GameObject launcher_rockets[kLauncherRocketCount] = {};
GameObject ship_turrets[kShipTurretCount] = {};
GameObject ship_turret_bullets[kShipTurretBulletCount] = {};
// From here on there are only bullet pools: these four bosses keep their single record in globals,
// not in a pool.
GameObject p61_bullets[kP61BulletCount] = {};
GameObject land_battleship_bullets[kLandBattleshipBulletCount] = {};
GameObject battleship_bullets[kBattleshipBulletCount] = {};
GameObject b29_bullets[kB29BulletCount] = {};
