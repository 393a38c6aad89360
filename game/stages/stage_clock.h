// The scroll and the clock every stage procedure advances first, each frame.
#pragma once

#include "stages/stage_script.h"

// The scroll moves clock.step pixels while it is at most 480 and otherwise goes back
// to clock.wrapTo (stages 1 to 4: one pixel, back to 0; stage 5: four, back to 3).
// Then stage_timer counts the frame.
void AdvanceStageClock(const ScrollClock& clock);
