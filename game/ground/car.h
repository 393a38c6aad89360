// Cars: they drive up from the bottom edge (pattern 0: they brake, turn round and roll
// back down) or down from the top (pattern 1), and fire falling rockets. One hit
// destroys them.
#pragma once

void UpdateCars();
void DrawCars();
// Car k cleared and not armed.
void ResetCarForNewGame(int k);
