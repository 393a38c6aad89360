// Rocket launchers on the land battleship (mounting 0 on the left, 1 on the right):
// each fires a falling rocket in a 200-frame cycle. Armoured, with hit points set by
// the stage.
#pragma once

void UpdateRocketLaunchers();
void DrawRocketLaunchers();
// Launcher k's new-game values: on mounting k (0 or 1), fifteen hit points, not
// armed.
void ResetRocketLauncherForNewGame(int k);
