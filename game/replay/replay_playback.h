// Plays one of the player's recorded games back with the game's usual screens.
#pragma once

#include <string>

// Plays the replay at `path` from the state its header gives until its last frame or
// until the player presses any key or pad button. The best score is left as it was and
// nothing is recorded; afterwards the game state (random numbers too) is put back as
// it stood before. -1 when the window was closed meanwhile (the game should end), else
// 0 (also when the file cannot be played: standard error says why on one line).
int PlayRecordedGame(const std::string& path);
// Whether any key or button of the first pad went down since the previous frame.
bool AnyInputPressed();
// Shows frames (as `drawFrame` draws them) until no key and no pad button is held, so
// that a key that left a screen does not act on the title too. -1 when the window closed.
int WaitUntilInputReleased(void (*drawFrame)());
