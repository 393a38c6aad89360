// The question after the last life: continue (score back to 0, two spare fighters,
// play resumes) or give up (back to the title).
#pragma once

// Every frame while continue_screen is 1, in place of the player.
void RunContinueScreen();
