// The screen settings: size, colour depth, refresh rate and the device options, kept
// for the life of the process (a device rebuild keeps them). The main window is made
// at this size; graphics opens its device on this mode and changes it.
#pragma once

#include <cstdint>

struct ScreenSettings {
    int width = 640;
    int height = 480;
    int colorBits = 16;
    int refreshRate = 0; // 0: the display's own
    bool useHardware = true;
    bool waitVSync = true;
    bool doubled = false; // emulate320x240: a 320 x 240 screen shown at 640 x 480
    uint8_t backgroundRed = 0;
    uint8_t backgroundGreen = 0;
    uint8_t backgroundBlue = 0;
};

const ScreenSettings& CurrentScreenMode();
// The screen the window shows, in pixels: 320 x 240 for a doubled screen, else the
// screen's size. The mouse and the window's point mapping count its pixels.
void ShownScreenSize(int* width, int* height);
void SetScreenSize(int width, int height, bool doubled);
void SetScreenDoubled(bool doubled);
// The depth the device really runs at (a window follows the desktop).
void SetScreenColorDepth(int colorBits);
void SetScreenRefreshRate(int refreshRate);
void SetScreenWaitVSync(bool wait);
