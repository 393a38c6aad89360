// The twin-boom fighter, boss of stages 1 and 5: it chases the player in 89-frame
// moves, then hovers and fires six bullets up and down (fanned out when fast).
#pragma once

void UpdateP61();
void DrawP61();
// Its part of the new-game reset.
void ResetP61ForNewGame();
