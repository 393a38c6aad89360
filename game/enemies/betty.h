// Betty bombers: large and armoured (forty hit points). One climbs out far below
// (pattern 0) and turns into a run-in (pattern 1): it descends to y 10, hovers firing
// three-way bursts, then leaves upwards.
#pragma once

void UpdateBettys();
void DrawBettys();
// The new-game values of all three: at the origin, forty hit points, none armed.
void ResetBettysForNewGame();
