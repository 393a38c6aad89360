// Bearcat fighters: they sweep in from a side and curve away by their pattern. No
// guns; one hit destroys them.
#pragma once

void UpdateBearcats();
void DrawBearcats();
// Record k's new-game values: 0..3 wait beyond the right edge heading left
// (pattern 1), 4..7 beyond the left edge heading right (pattern 0); not armed.
void ResetBearcatForNewGame(int k);
