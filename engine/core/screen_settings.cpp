// The process-wide screen settings record.
#include "core/screen_settings.h"

namespace {

ScreenSettings screen;

} // namespace

const ScreenSettings& CurrentScreenMode() { return screen; }

// For a doubled screen the stored size is ignored: a 640 x 480 screen with doubling reports 320 x
// 240.
void ShownScreenSize(int* width, int* height)
{
    *width = screen.doubled ? 320 : screen.width;
    *height = screen.doubled ? 240 : screen.height;
}

// The doubled setting is replaced along with the size, so a call with doubled false turns doubling
// off.
void SetScreenSize(int width, int height, bool doubled)
{
    screen.width = width;
    screen.height = height;
    screen.doubled = doubled;
}

void SetScreenDoubled(bool doubled) { screen.doubled = doubled; }

void SetScreenColorDepth(int colorBits) { screen.colorBits = colorBits; }

void SetScreenRefreshRate(int refreshRate) { screen.refreshRate = refreshRate; }

void SetScreenWaitVSync(bool wait) { screen.waitVSync = wait; }
