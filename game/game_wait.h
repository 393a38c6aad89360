// The game's own pauses (the continue screen's), skipped in fast runs so a replay
// takes no longer than it takes to draw.
#pragma once

void SkipGameWaits(bool skip);
// Blocks for the given time unless waits are skipped.
void GameWait(int milliseconds);
