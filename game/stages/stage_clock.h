// The scroll and the clock every stage procedure advances first, each frame.
#pragma once

// Stages 1 to 4 scroll one pixel per frame and wrap after 480; stage 5 scrolls four
// per frame and wraps to 3. Then stage_timer counts the frame.
void AdvanceStageClock();
