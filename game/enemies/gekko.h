// Gekko night fighters: they sink slowly and fire aimed bullets in a 150-frame cycle.
// Armoured: ten hit points; ramming the player costs one.
#pragma once

void UpdateGekkos();
void DrawGekkos();
// Record k's new-game values: stacked above the screen, ten hit points, the cycle a
// third of the way on; not armed.
void ResetGekkoForNewGame(int k);
