// The ending, the last row of the stage table: the closing bonuses, then the credits
// roll, then the title.
#pragma once

// The ending's procedure, every frame.
void RunEnding();
