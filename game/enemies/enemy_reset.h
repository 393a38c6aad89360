// The enemy aircraft at the start of a new game.
#pragma once

// Every enemy aircraft to its new-game values, none armed. Draws two random numbers
// for each of the eight J7W and Ju87 records, in the order J7W, Ju87 for each.
void ResetEnemyAircraftForNewGame();
