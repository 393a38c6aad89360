// The graphics operations a game calls.
#pragma once

#include <cstdint>

// Chooses the screen size, colour depth and refresh rate (before start-up).
int SelectScreenMode(int width, int height, int colorBits, int refreshRate);

// Shows the frame drawn so far and waits for the next display refresh.
int PresentFrame();

// The colour code of (r, g, b) in the screen's layout: R5G6B5 on a 16-bit screen,
// 0xFF000000 | RGB on a 32-bit screen. Each channel is taken as a byte.
uint32_t GetColorCode(int r, int g, int b);
