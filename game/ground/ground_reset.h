// The cars and the mounted guns, launchers and turrets at the start of a new game.
#pragma once

void ResetGroundUnitsForNewGame();
