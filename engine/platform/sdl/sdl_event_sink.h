// Keyboard, joystick and game-controller events go to the input devices, which
// register a sink here; the window's queue reports them as Input messages.
#pragma once

#include <SDL.h>

using SdlInputEventSink = void (*)(const SDL_Event& event);

void SdlSetInputEventSink(SdlInputEventSink sink);

// The window the engine created, or null.
SDL_Window* SdlMainWindow();
// The size in pixels of what is drawn into the window, as it is now. On X11 this is
// asked of the X server: SDL takes a full-screen request as granted, but without a
// window manager nobody resizes the window, and a window manager may give another
// size than asked.
void SdlDrawableSize(int* width, int* height);
