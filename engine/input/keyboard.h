// The keyboard: keys held as the events report them, the key state the game reads
// (taken from them at each pump), and the map of keys mixed into a pad's bits.
#pragma once

#include <korvex/input.h>

// Start-up: nothing held. The pad key map is filled the first time only.
void KeyboardReset();
void KeyboardSetHeld(int keyCode, bool held);
// Every key up, in the held keys and in the key state.
void KeyboardReleaseAll();
// The key state takes the keys held now.
void KeyboardRefresh();
// 1 when the key state has the key held; 0 for a code outside 0..255.
int KeyboardKeyDown(int keyCode);
// The bits of a pad (0..15) whose mapped keys are held in the key state.
int KeyboardPadBits(int padIndex);
