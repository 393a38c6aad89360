// The screen-mode change with its fallbacks, and the background colour the screen is
// cleared to.
#pragma once

#include "core/screen_settings.h"

#include <cstdint>

// The mode-change sequence; -1 in a field keeps the current value. Always 0.
int ApplyScreenMode(int width, int height, int colorBits, int forceFlag, int refreshRate);
uint32_t BackgroundColorArgb();
