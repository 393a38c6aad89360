// The strategic bomber, boss of stage 3: it sinks into view, then sweeps from side
// to side firing fans of five bullets, faster and in its damaged picture once worn
// down.
#pragma once

void UpdateB29();
void DrawB29();
// Its part of the new-game reset.
void ResetB29ForNewGame();
