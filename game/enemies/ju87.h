// Ju87 dive bombers: they sink slowly, track the player across for a while, then
// release a diverging bullet pair every 200 frames. Armoured: five hit points.
#pragma once

void UpdateJu87s();
void DrawJu87s();
// Record k's new-game values: a random x, stacked above the screen, five hit points,
// not armed. Draws one random number.
void ResetJu87ForNewGame(int k);
