// The strategic bomber, boss of stage 3: it sinks into view, then sweeps from side
// to side firing fans of five bullets, faster and in its damaged picture once worn
// down.
#pragma once

#include "game_object.h"

void UpdateB29();
void DrawB29();
// Its part of the new-game reset.
void ResetB29ForNewGame();
// Its one record, copied out of its globals (b29_x, b29_y, ...).
GameObject B29Record();
