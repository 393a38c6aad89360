// Physical keys (SDL scancodes) to the engine's key codes, which number the keys by
// their position as the classic PC keyboard's scan codes do.
#pragma once

#include <SDL.h>

// The engine's key code for a scancode, or 0 for a key the engine does not know.
int SdlScancodeToKeyCode(SDL_Scancode scancode);
