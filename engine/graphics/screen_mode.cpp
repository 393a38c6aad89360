// The requested screen mode; the settings are only stored until start-up uses them.
#include "graphics/screen_mode.h"

#include "graphics/graphics.h"

namespace {
ScreenMode screenMode;
}

const ScreenMode& CurrentScreenMode() { return screenMode; }

void SetScreenSize(int width, int height, bool doubled)
{
    screenMode.width = width;
    screenMode.height = height;
    screenMode.doubled = doubled;
}

int SelectScreenMode(int width, int height, int colorBits, int refreshRate)
{
    if (width <= 0 || height <= 0) return -1;
    screenMode.width = width;
    screenMode.height = height;
    screenMode.doubled = false;
    screenMode.colorBits = colorBits;
    screenMode.refreshRate = refreshRate;
    return 0;
}
