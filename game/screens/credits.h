// The credits roll of the ending.
#pragma once

// Every credit line at its offset below `top`, with the game font.
void DrawCredits(int top);
