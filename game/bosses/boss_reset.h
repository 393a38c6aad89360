// The bosses' part of the new-game reset.
#pragma once

void ResetBossesForNewGame();
