// The new-game values of the cars and the mounted objects.
#include "ground/ground_reset.h"

#include "ground/car.h"
#include "ground/deck_gun.h"
#include "ground/rocket_launcher.h"
#include "ground/ship_turret.h"

void ResetGroundUnitsForNewGame()
{
    ResetCarsForNewGame();
    ResetDeckGunsForNewGame();
    ResetRocketLaunchersForNewGame();
    ResetShipTurretsForNewGame();
}
