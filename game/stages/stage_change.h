// The change from a stage to the next when its result screen ends.
#pragma once

#include "stages/stage_script.h"

// Stops the stage's music, moves `stage` on and clears what the row's change says.
void LeaveStage(const StageScript& script);
