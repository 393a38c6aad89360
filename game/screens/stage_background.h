// The scrolling background of the title and the stages, with the decorations of
// stages 2 and 3. A stage's row names its background.
#pragma once

constexpr int kBackgroundTileHeight = 480;

// Two copies of the 480-pixel background tile at scroll_y and scroll_y - 480.
void DrawScrollingTile(int picture);
// First procedure of every in-game frame: keeps the stage's tune playing and draws
// its background.
void DrawStageBackground();
// The first tile alone (stages 1, 4, 5 and the ending).
void DrawPlainBackground();
// The second tile with a grey strip between deco_y_b and deco_y_a (stage 2).
void DrawStripBackground();
// The first tile, the second from the 800th frame, and once deco_y_b is set the
// background formation of bombers under two cloud layers (stage 3).
void DrawFormationBackground();
