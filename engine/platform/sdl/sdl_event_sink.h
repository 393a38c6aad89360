// Keyboard, joystick and game-controller events go to the input devices, which
// register a sink here; the window's queue reports them as Input messages.
#pragma once

#include <SDL.h>

using SdlInputEventSink = void (*)(const SDL_Event& event);

void SdlSetInputEventSink(SdlInputEventSink sink);

// The window the engine created, or null.
SDL_Window* SdlMainWindow();
