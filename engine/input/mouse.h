// The mouse: the cursor and the buttons as the events report them, and the state the
// game reads, taken from them at each pump: the cursor as a pixel of the screen, the
// buttons held, pressed and released since the pump before, and the wheel's notches.
#pragma once

#include "platform/platform_input.h"

// Nothing held, the cursor at the top-left corner, no notches.
void MouseReset();
// Deactivation: every button up, nothing pressed, released or turned; the cursor
// stays where it was.
void MouseReleaseButtons();
// A MouseMoved, MouseButtonDown, MouseButtonUp or MouseWheel event.
void MouseTakeEvent(const InputDeviceEvent& event);
// The state takes what the events have brought since the last refresh; the cursor is
// mapped through the window's letterbox onto a screen of width x height pixels.
void MouseRefresh(int screenWidth, int screenHeight);

struct MouseFrame {
    int x = 0, y = 0;  // a pixel of the screen; outside it on the bars or beyond the window
    int held = 0;      // kMouseLeft, kMouseRight and kMouseMiddle bits
    int pressed = 0;   // went down since the refresh before (a click between counts)
    int released = 0;  // went up since the refresh before
    int wheel = 0;     // notches since the refresh before, away from the user positive
};
const MouseFrame& CurrentMouseFrame();
