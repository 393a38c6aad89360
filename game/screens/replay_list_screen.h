// The list of the player's recorded games: the 20 newest and the best, with when each
// was played, its score and the stage it reached; one is chosen with the arrows or the
// pad and played back with the game's usual screens. While it is open no frame of the
// game's logic runs.
#pragma once

#include "screens/menu_screens.h"

// Whether the list can be opened: the player's games are being recorded (not in a
// replay run).
bool ReplayListAvailable();
// The title's small caption naming the key that opens the list.
void DrawReplayListCaption();
// Shows the list until the player leaves it (Escape, F2, X, pad button 2) or has
// watched a replay; the title follows. For the title only: a replay watched starts the
// next game afresh. Does nothing while the list is not available (a replay run). -1
// when the window was closed (the game should end), else 0.
int RunReplayListScreen();

// The list as a row of the options screen: opened on the title it runs until the player
// leaves it, then the options come back; in a paused game, where a replay would end the
// game, it does nothing.
extern const MenuScreen kReplayListScreen;
