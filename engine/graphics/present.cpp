// Presenting a frame: paced to the screen's refresh rate.
#include "graphics/graphics.h"

#include "graphics/frame_pacer.h"
#include "graphics/screen_mode.h"

namespace {
FramePacer presentPacer;
}

int PresentFrame()
{
    presentPacer.WaitForNextFrame(CurrentScreenMode().refreshRate);
    return 0;
}
