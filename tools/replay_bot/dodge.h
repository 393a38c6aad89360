// The replay bot's pilot: each frame it picks the move that keeps the fighter out
// of the way of every bullet and body it can see coming, and otherwise lines it up
// under the nearest target.
#pragma once

struct Move {
    int dx, dy; // -1, 0 or 1 per axis
};

Move ChooseMove();
