// The bosses' part of the new-game reset, boss by boss.
#include "bosses/boss_reset.h"

#include "bosses/b29.h"
#include "bosses/battleship.h"
#include "bosses/land_battleship.h"
#include "bosses/p61.h"

void ResetBossesForNewGame()
{
    ResetP61ForNewGame();
    ResetLandBattleshipForNewGame();
    ResetBattleshipForNewGame();
    ResetB29ForNewGame();
}
