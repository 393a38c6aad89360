// The draw target (back screen, front screen or a drawable picture), the clear, and
// the present with its pacing: vsync where the display runs at the wanted rate, the
// high-resolution pacer wherever it does not or a swap does not wait.
#include "core/last_error.h"
#include "core/run_state.h"
#include "core/main_window.h"
#include "core/startup_timeline.h"
#include "graphics/device_setup.h"
#include "graphics/draw_target.h"
#include "graphics/draw_batch.h"
#include "graphics/draw_warmup.h"
#include "graphics/frame_pacer.h"
#include "graphics/frame_times.h"
#include <korvex/graphics.h>
#include "graphics/pictures.h"
#include "graphics/screen_mode.h"
#include "platform/platform_clock.h"

#include <cstdlib>

namespace {

constexpr uint32_t kFrontRefreshMillis = 32;
constexpr int kDefaultFrameRate = 60;
constexpr int kRefreshTolerance = 1;
constexpr double kQuickPresentMicros = 500.0;

struct TargetState {
    int target = kFrontScreen;
    int width = 0;
    int height = 0;
    uint32_t lastFrontRefresh = 0;
    bool presenting = false;
    FramePacer pacer;
};

TargetState state;

// The screen values: -2 the back screen, -4 the front screen; -3 and -5 are accepted too.
bool IsScreenValue(int target) { return target <= kBackScreen && target >= kFrontScreen - 1; }

// Vsync paces by itself only when swaps wait and the display runs at the wanted rate.
bool NeedsPacer(int rate)
{
    return !DeviceSwapWaits() || std::abs(DeviceDisplayRefreshRate() - rate) > kRefreshTolerance;
}

// Shows the back buffer. With a `pacedRate` the pacer waits between the copy to the
// window and the swap, so that the swap itself keeps the schedule.
int ShowBackBuffer(int pacedRate = 0)
{
    FlushDrawBatch();
    const ScreenSettings& screen = CurrentScreenMode();
    const DeviceRect emulated{0, 0, 320, 240};
    if (!DeviceComposeFrame(screen.doubled ? &emulated : nullptr)) return -1;
    if (pacedRate > 0) state.pacer.WaitForNextFrame(pacedRate);
    DeviceShowFrame();
    return 0;
}

} // namespace

int CurrentDrawTarget() { return state.target; }

void CurrentDrawTargetSize(int* width, int* height)
{
    *width = state.width;
    *height = state.height;
}

int SetDrawTarget(int target)
{
    if (!GraphicsOpen()) return SetLastErrorText("SetDrawTarget: the engine has not started");
    if (!CurrentWindowState().windowActive) WaitWhileInactive();
    DeviceTexture* surface = nullptr;
    int width = 0, height = 0;
    if (!IsScreenValue(target)) {
        surface = PictureRenderTarget(target);
        if (surface == nullptr)
            return SetLastErrorText("SetDrawTarget: %d is neither a screen nor a drawable picture's handle", target);
    }
    FlushDrawBatch();
    DeviceSetRenderTarget(surface);
    const int previousWidth = state.width, previousHeight = state.height;
    if (target == -3 || target == -5) {
        width = previousWidth;
        height = previousHeight;
    } else {
        GetPictureSize(target, &width, &height);
    }
    state.target = target;
    state.width = width;
    state.height = height;
    if (target == kFrontScreen) state.lastFrontRefresh = PlatformMillisecondCounter();
    const DrawSettings& settings = CurrentDrawSettings();
    if (width != previousWidth || height != previousHeight) SetClipArea(0, 0, width, height);
    else SetClipArea(settings.areaLeft, settings.areaTop, settings.areaRight, settings.areaBottom);
    return 0;
}

int ClearTargetScreen(const ClearRect* rect)
{
    if (!GraphicsOpen() || !DeviceExists()) return 0;
    FlushDrawBatch();
    if (rect != nullptr && (rect->left < 0 || rect->top < 0)) rect = nullptr;
    const DeviceRect area = rect != nullptr ? DeviceRect{rect->left, rect->top, rect->right, rect->bottom}
                                            : DeviceRect{0, 0, state.width, state.height};
    DeviceClear(&area, BackgroundColorArgb(), true);
    return 0;
}

int PresentFrame()
{
    if (state.presenting) return 0;
    const RunState& run = CurrentRunState();
    if (!run.initialised || !GraphicsOpen()) return SetLastErrorText("PresentFrame: the engine has not started");
    if (run.endFlag) return SetLastErrorText("PresentFrame: the program is ending (the window was closed)");
    state.presenting = true;
    const ScreenSettings& screen = CurrentScreenMode();
    const int rate = screen.refreshRate > 0 ? screen.refreshRate : kDefaultFrameRate;
    int result = 0;
    {
        const StartupStepTimer timer(StartupStep::FirstPresent);
        result = ShowBackBuffer(screen.waitVSync && NeedsPacer(rate) ? rate : 0);
    }
    EndStartupTimeline();
    if (result == 0) RecordFrameShown();
    else SetLastErrorText("PresentFrame: the frame could not be shown");
    // After the first frame is shown, so that it appears no later for the warming.
    if (result == 0) WarmDrawStates();
    state.presenting = false;
    return result;
}

int RepresentFrame()
{
    if (!GraphicsOpen() || state.presenting) return -1;
    const uint64_t start = PlatformCounter();
    const int result = ShowBackBuffer();
    const double micros = double(PlatformCounter() - start) * 1e6 / double(PlatformCounterFrequency());
    if (result == 0 && CurrentScreenMode().waitVSync && micros < kQuickPresentMicros) WaitForVerticalBlankTimed();
    return result;
}

void RefreshFrontScreen()
{
    if (!GraphicsOpen() || state.target != kFrontScreen) return;
    const uint32_t now = PlatformMillisecondCounter();
    if (now - state.lastFrontRefresh < kFrontRefreshMillis) return;
    state.lastFrontRefresh = now;
    ShowBackBuffer();
}
