// Whether a window manager answers an X window's full-screen request.
#pragma once

#include <SDL.h>

// False on an X server where no window manager runs (none named by the root window's
// _NET_SUPPORTING_WM_CHECK); true there is one, and on every other video driver,
// where SDL's own full screen is used.
bool SdlWindowManagerAnswers(SDL_Window* window);
