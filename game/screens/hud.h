// The HUD over play: the spare fighters, the score, the best score, and the extra
// lives at 10000 and 20000 points.
#pragma once

// After the player in every in-game frame.
void DrawHud();
