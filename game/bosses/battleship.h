// The battleship, boss of stage 4: a 1000-pixel hull that cruises up and down the
// screen carrying four main turrets and two deck guns, with a ring of secondary
// guns amidships.
#pragma once

#include "game_object.h"

void UpdateBattleship();
void DrawBattleship();
// Its part of the new-game reset.
void ResetBattleshipForNewGame();
// Its one record, copied out of its globals (bs_x, bs_y, ...).
GameObject BattleshipRecord();
