// The window's size as the pumps see it, for IsWindowResized: taken when the window is
// made, and compared at every PumpMessages with the size at the pump before.
#pragma once

// The window was made: its size now is the one the next pump compares with.
void RememberWindowSize();
// A pump: the resize flag says whether the size changed since the pump before.
void TrackWindowSize();
