// The new-game values of every enemy aircraft.
#include "enemies/enemy_reset.h"

#include "enemies/bearcat.h"
#include "enemies/betty.h"
#include "enemies/gekko.h"
#include "enemies/j7w.h"
#include "enemies/ju87.h"
#include "pools.h"

static_assert(kJ7wCount == kJu87Count, "J7Ws and Ju87s are reset in pairs");

void ResetEnemyAircraftForNewGame()
{
    // The random x of each pair is drawn J7W first: a replay depends on the order.
    for (int k = 0; k < kJ7wCount; ++k) {
        ResetJ7wForNewGame(k);
        ResetJu87ForNewGame(k);
    }
    ResetBearcatsForNewGame();
    ResetGekkosForNewGame();
    ResetBettysForNewGame();
}
