// The graphics operations a game calls.
#pragma once

#include <cstdint>

// The colour code of (r, g, b) in the screen's layout: R5G6B5 on a 16-bit screen,
// 0xFF000000 | RGB on a 32-bit screen. Each channel is taken as a byte.
uint32_t GetColorCode(int r, int g, int b);
