// The window's questions a game asks: its size in pixels, whether it changed since the
// previous frame, and where a pixel of the screen lies in it and back, through the
// letterbox the present and the mouse use.
#include "core/window_size.h"

#include <korvex/core.h>

#include "core/last_error.h"
#include "core/main_window.h"
#include "core/run_state.h"
#include "core/screen_settings.h"
#include "platform/platform_window.h"

namespace {

struct TrackedSize {
    int width = 0, height = 0;
    bool resized = false; // between the last two pumps
};

TrackedSize tracked;

// Whether the window is there to be asked; false with the error text naming the call.
bool WindowThere(const char* callName)
{
    const WindowState& window = CurrentWindowState();
    if (window.mainWindowCreated && !window.windowDestroyed && PlatformWindowExists()) return true;
    if (CurrentRunState().initialised) SetLastErrorText("%s: the window has been closed", callName);
    else SetLastErrorText("%s: the engine has not started", callName);
    return false;
}

// Where the window shows the screen now; false with the error text when it shows none.
bool ScreenPlacement(const char* callName, PresentPlacement* place, int* width, int* height)
{
    if (!WindowThere(callName)) return false;
    ShownScreenSize(width, height);
    *place = PlatformLetterbox(*width, *height);
    if (place->width > 0 && place->height > 0) return true;
    SetLastErrorText("%s: the window has no area to show the screen in", callName);
    return false;
}

void SetBoth(int* x, int* y, int valueX, int valueY)
{
    if (x != nullptr) *x = valueX;
    if (y != nullptr) *y = valueY;
}

// Maps a point with one of the letterbox's two mappings; 0, or -1 with both set to 0
// and the error text naming the call.
using PointMapping = void (*)(const PresentPlacement& place, int width, int height, int fromX, int fromY, int* toX,
                              int* toY);
int MapPoint(const char* callName, PointMapping mapping, int fromX, int fromY, int* toX, int* toY)
{
    SetBoth(toX, toY, 0, 0);
    PresentPlacement place;
    int width = 0, height = 0;
    if (!ScreenPlacement(callName, &place, &width, &height)) return -1;
    int mappedX = 0, mappedY = 0;
    mapping(place, width, height, fromX, fromY, &mappedX, &mappedY);
    SetBoth(toX, toY, mappedX, mappedY);
    return 0;
}

} // namespace

void RememberWindowSize()
{
    tracked = TrackedSize{};
    PlatformWindowPixelSize(&tracked.width, &tracked.height);
}

void TrackWindowSize()
{
    int width = 0, height = 0;
    tracked.resized = PlatformWindowPixelSize(&width, &height) && (width != tracked.width || height != tracked.height);
    if (!tracked.resized) return;
    tracked.width = width;
    tracked.height = height;
}

int GetWindowSize(int* width, int* height)
{
    SetBoth(width, height, 0, 0);
    if (!WindowThere("GetWindowSize")) return -1;
    int measuredWidth = 0, measuredHeight = 0;
    if (!PlatformWindowPixelSize(&measuredWidth, &measuredHeight))
        return SetLastErrorText("GetWindowSize: the window has no area");
    SetBoth(width, height, measuredWidth, measuredHeight);
    return 0;
}

int IsWindowResized() { return WindowThere("IsWindowResized") && tracked.resized ? 1 : 0; }

int ScreenToWindowPoint(int x, int y, int* windowX, int* windowY)
{
    return MapPoint("ScreenToWindowPoint", PictureToWindowPixel, x, y, windowX, windowY);
}

int WindowToScreenPoint(int windowX, int windowY, int* x, int* y)
{
    return MapPoint("WindowToScreenPoint", WindowPixelToPicture, windowX, windowY, x, y);
}
