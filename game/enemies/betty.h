// Betty bombers: large and armoured (forty hit points). One climbs out far below
// (pattern 0) and turns into a run-in (pattern 1): it descends to y 10, hovers firing
// three-way bursts, then leaves upwards.
#pragma once

#include "game_object.h"

void UpdateBettys();
void DrawBettys();
// Record k's new-game values: at the origin, forty hit points, not armed.
void ResetBettyForNewGame(int k);
// A Betty climbing out far below (pattern 0) can neither be hit nor ram the player.
bool BettyWithinReach(const GameObject& b);
