// The requested screen: size, colour depth and refresh rate, chosen before start-up.
#pragma once

struct ScreenMode {
    int width = 640;
    int height = 480;
    int colorBits = 16;
    int refreshRate = 60;
    bool doubled = false; // a 320 x 240 screen shown at 640 x 480
};

const ScreenMode& CurrentScreenMode();
void SetScreenSize(int width, int height, bool doubled);
