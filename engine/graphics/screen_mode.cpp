// SelectScreenMode and the mode-change sequence with its fallbacks (the requested
// mode, the previous one, then 640 x 480 x 16).
#include "graphics/screen_mode.h"

#include "core/last_error.h"
#include "core/run_state.h"
#include "core/lifecycle.h"
#include "core/log.h"
#include "core/main_window.h"
#include "graphics/device_setup.h"
#include "graphics/draw_batch.h"
#include "platform/platform_render_device.h"
#include "platform/platform_window.h"
#include <korvex/graphics.h>

namespace {

// Changes the screen mode and reopens graphics, falling back when the new mode will not open.
// ModeValues holds the width, height, colour bits and refresh rate of a mode, read from and
// written back to the shared screen settings by CurrentValues and StoreValues; StoreValues keeps
// whatever doubled flag is already set. ApplyScreenMode fills -1 fields from the current mode,
// handles the doubled 320 x 240 mode, then closes graphics, stores the target and calls
// OpenWithFallbacks. That tries the target, then 640 x 480 doubled for a 320 x 240 target, then
// the previous mode, then 640 x 480 x 16, and stops the engine if all of them fail.
// SelectScreenMode checks its arguments and either only stores the mode before start-up or applies
// it and compares the result with the request.
struct ModeValues {
    int width, height, colorBits, refreshRate;
    bool operator==(const ModeValues&) const = default;
};

ModeValues CurrentValues()
{
    const ScreenSettings& screen = CurrentScreenMode();
    return {screen.width, screen.height, screen.colorBits, screen.refreshRate};
}

void StoreValues(const ModeValues& values)
{
    SetScreenSize(values.width, values.height, CurrentScreenMode().doubled);
    SetScreenColorDepth(values.colorBits);
    SetScreenRefreshRate(values.refreshRate);
}

// Opens graphics on the stored mode, falling back as far as 640 x 480 x 16.
void OpenWithFallbacks(const ModeValues& previous)
{
    if (OpenGraphics() == 0) return;
    const ScreenSettings& screen = CurrentScreenMode();
    // Only a 320 x 240 target gets the doubled 640 x 480 attempt before the previous mode is
    // tried.
    if (screen.width == 320 && screen.height == 240) {
        SetScreenSize(640, 480, true);
        if (OpenGraphics() == 0) return;
    }
    StoreValues(previous);
    if (OpenGraphics() == 0) return;
    // The last fallback, with refresh rate 0; SelectScreenMode recognises exactly these values to
    // return -2.
    StoreValues({640, 480, 16, 0});
    if (OpenGraphics() == 0) return;
    EngineFatalError("予期せぬ画面モード変更不能現象が起きました2\n");
}

} // namespace

int SetWaitVSync(int wait)
{
    SetScreenWaitVSync(wait != 0);
    return 0;
}

int SetScreenScaling(int scaling)
{
    switch (scaling) {
    case kScalingSmooth: PlatformSetPresentScaling(PresentScaling::Smooth); return 0;
    case kScalingSharp: PlatformSetPresentScaling(PresentScaling::Sharp); return 0;
    case kScalingWholeMultiples: PlatformSetPresentScaling(PresentScaling::WholeMultiples); return 0;
    // Any other value is refused with the error text set, and the presentation scaling stays as it
    // was.
    default: return SetLastErrorText("SetScreenScaling: scaling %d is not 0..2", scaling);
    }
}

uint32_t BackgroundColorArgb()
{
    const ScreenSettings& screen = CurrentScreenMode();
    // Opaque alpha with the background channels in the low three bytes, e.g. red 255, green 128,
    // blue 0 gives 0xFFFF8000.
    return 0xFF000000u | uint32_t(screen.backgroundRed) << 16 | uint32_t(screen.backgroundGreen) << 8 |
           screen.backgroundBlue;
}

int ApplyScreenMode(int width, int height, int colorBits, int forceFlag, int refreshRate)
{
    const WindowState& window = CurrentWindowState();
    const RunState& run = CurrentRunState();
    // Queued draws are sent to the device that is still open, before graphics may be closed below.
    FlushDrawBatch();
    const ScreenSettings& screen = CurrentScreenMode();
    ModeValues target{width, height, colorBits, refreshRate};
    if (!window.windowed) {
        // Full screen draws 320 x 240 by doubling, so the mode actually set is 640 x 480.
        SetScreenDoubled(width == 320 && height == 240);
        if (screen.doubled) target.width = 640, target.height = 480;
    } else if (forceFlag == 1 && screen.doubled && screen.width == 640 && screen.height == 480) {
        target.width = 320;
        target.height = 240;
        SetScreenDoubled(false);
    } else {
        SetScreenDoubled(false);
    }
    // Taken after the doubling choice but before the target is stored, so the fallbacks can return
    // to it.
    const ModeValues previous = CurrentValues();
    // The -1 defaults are filled in after the 320 x 240 test, so a -1 side never turns doubling
    // on.
    if (target.width == -1) target.width = previous.width;
    if (target.height == -1) target.height = previous.height;
    if (target.colorBits == -1) target.colorBits = previous.colorBits;
    if (target.refreshRate == -1) target.refreshRate = previous.refreshRate;
    // An unchanged mode is a no-op unless forceFlag is non-zero.
    if (target == previous && forceFlag == 0) return 0;

    LogWrite("画面モード変更処理を開始します\n");
    LogIndent();
    // Before start-up nothing is opened; the function logs the start of the change and still
    // returns 0.
    if (!run.starting && !run.initialised) {
        LogUnindent();
        return 0;
    }
    // A full-screen mode larger than the desktop is skipped without an error, still returning 0.
    if (!window.windowed && (target.width > window.desktopWidth || target.height > window.desktopHeight)) {
        LogUnindent();
        return 0;
    }
    // Kept so the same draw target is selected again once graphics are reopened.
    const int drawTarget = CurrentDrawTarget();
    if (GraphicsOpen()) CloseGraphics();
    StoreValues(target);
    OpenWithFallbacks(previous);
    // The window follows the new screen size.
    if (window.windowed && window.mainWindowCreated) ApplyWindowStyle();
    LogUnindent();
    LogWrite("画面モード変更処理は正常に終了しました\n");
    PumpMessages();
    SetDrawTarget(drawTarget);
    return 0;
}

int SelectScreenMode(int width, int height, int colorBits, int refreshRate)
{
    if (width <= 0 || height <= 0) return SetLastErrorText("SelectScreenMode: size %d x %d is not 1 x 1 or more", width, height);
    if (colorBits != 8 && colorBits != 16 && colorBits != 32)
        return SetLastErrorText("SelectScreenMode: %d colour bits are not 16 or 32 (or 8)", colorBits);
    const RunState& run = CurrentRunState();
    // Before start-up the mode is only recorded, undoubled, for the device set-up to open later.
    if (!run.initialised && !run.starting) {
        StoreValues({width, height, colorBits, refreshRate});
        SetScreenDoubled(false);
        return 0;
    }
    const ModeValues before = CurrentValues();
    ApplyScreenMode(width, height, colorBits, 0, refreshRate);
    const ModeValues after = CurrentValues();
    // Success only when the resulting mode matches every requested value.
    if (after == ModeValues{width, height, colorBits, refreshRate}) return 0;
    SetLastErrorText("SelectScreenMode: the screen cannot be %d x %d at %d bits (the log says why)", width, height,
                     colorBits);
    // -2 when the mode changed but ended on the 640 x 480 x 16 fallback; -1 when it did not change
    // or ended elsewhere.
    if (!(after == before) && after == ModeValues{640, 480, 16, 0}) return -2;
    return -1;
}
