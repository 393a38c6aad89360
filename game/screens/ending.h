// The ending (stage 6): the closing bonuses, then the credits roll, then the title.
#pragma once

// The stage procedure of stage 6, every frame.
void RunEnding();
