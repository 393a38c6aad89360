// The result screen after a boss: the pilot, the kills and the bonuses, each bonus
// added to the score once.
#pragma once

struct StageScript;

void DrawResultScreen(const StageScript& script);
