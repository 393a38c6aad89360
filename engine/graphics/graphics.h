// The graphics operations a game calls.
#pragma once

// Chooses the screen size, colour depth and refresh rate (before start-up).
int SelectScreenMode(int width, int height, int colorBits, int refreshRate);

// Shows the frame drawn so far and waits for the next display refresh.
int PresentFrame();
