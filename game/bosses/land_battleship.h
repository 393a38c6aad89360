// The land battleship, boss of stage 2: a hull that drifts into place and sways,
// a main turret that aims by turning to one of three angles, and the two deck guns
// and two rocket launchers mounted on it.
#pragma once

void UpdateLandBattleship();
void DrawLandBattleship();
// Its part of the new-game reset.
void ResetLandBattleshipForNewGame();
