// The battleship, boss of stage 4: a 1000-pixel hull that cruises up and down the
// screen carrying four main turrets and two deck guns, with a ring of secondary
// guns amidships.
#pragma once

void UpdateBattleship();
void DrawBattleship();
// Its part of the new-game reset.
void ResetBattleshipForNewGame();
