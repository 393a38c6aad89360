// J7W fighters: they dive straight down; each even-numbered one releases one bullet
// aimed at the player on its first frame on screen. One hit destroys them.
#pragma once

void UpdateJ7Ws();
void DrawJ7Ws();
// Record k's new-game values: a random x, stacked above the screen, not armed. Draws
// one random number.
void ResetJ7wForNewGame(int k);
