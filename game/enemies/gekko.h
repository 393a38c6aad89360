// Gekko night fighters: they sink slowly and fire aimed bullets in a 150-frame cycle.
// Armoured: ten hit points; ramming the player costs one.
#pragma once

void UpdateGekkos();
void DrawGekkos();
// The new-game values of all three: stacked above the screen, ten hit points, the
// cycle a third of the way on; none armed.
void ResetGekkosForNewGame();
