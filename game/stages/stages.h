// The stages in play order, the ending last: `stage` n plays row n - 1 of kStages
// (stages.cpp).
#pragma once

#include "stages/stage_script.h"

// The row of stage `number`, or null outside 1 .. EndingStage().
const StageScript* StageRow(int number);
// The ending's number: the last row's.
int EndingStage();
// One frame of stage `number`'s procedure; none outside the table.
void RunStage(int number);
// Whether stage `number` shows the fighter and the lives icons; so does any number
// outside the table.
bool StageShowsFighter(int number);
