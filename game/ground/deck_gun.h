// Deck guns: mounted on the land battleship (mountings 0 and 1, drawn here) or on the
// battleship (mountings 2 and 3, part of its picture); they fire level bullets
// sideways. Armoured, with hit points set by the stage.
#pragma once

#include "game_object.h"

void UpdateDeckGuns();
void DrawDeckGuns();
// Gun k's new-game values: on mounting k (0 or 1), fifteen hit points, not armed.
void ResetDeckGunForNewGame(int k);
// The deck gun bullets in flight from the battleship's guns (mountings 2 and 3).
void DrawBattleshipDeckGunBullets();
// Mountings 2 and 3 are on the battleship.
bool IsBattleshipDeckGun(const GameObject& gun);
