// The scrolling background of the title and the stages, with the decorations of
// stages 2 and 3.
#pragma once

constexpr int kBackgroundTileHeight = 480;

// Two copies of the 480-pixel background tile at scroll_y and scroll_y - 480.
void DrawScrollingTile(int picture);
// First procedure of every in-game frame.
void DrawStageBackground();
