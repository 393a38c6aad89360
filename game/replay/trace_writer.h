// The state trace of a run: one JSON object per pass of the main loop, written after
// the update step, with every game variable under its own name, the player's bullets,
// the non-zero records of every pool, the sounds the pass started, the tune on and
// the count of random numbers drawn.
#pragma once

#include <string>

// 0, or -1 when the file cannot be created.
int OpenTrace(const std::string& path);
void WriteTraceFrame(long long frame, bool paused);
void CloseTrace();
