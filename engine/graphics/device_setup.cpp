// Opening and closing graphics: the render device on the main window with a back
// buffer of the screen's size and depth, the format table and capabilities, the
// refresh measurement, and the rebuild after a lost device.
#include "graphics/device_setup.h"

#include "core/main_window.h"
#include "core/log.h"
#include "core/startup_timeline.h"
#include "graphics/draw_batch.h"
#include <korvex/graphics.h>
#include "graphics/pictures.h"
#include "graphics/pixel_format.h"
#include "graphics/screen_mode.h"
#include "platform/platform_clock.h"
#include "platform/platform_render_device.h"
#include "platform/platform_thread.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A period needs 10 consecutive intervals, each within 1000 µs of the one before, found within 60
// blank waits.
constexpr int kRefreshSamples = 10;
constexpr int kRefreshIterations = 60;
constexpr int64_t kRefreshTolerance = 1000;

struct GraphicsState {
    bool open = false;
    DeviceInfo device;
    GraphicsRestoreRoutine restore = nullptr;
    DeviceCompanionHooks companion;
    // The refresh measurement only waits on the vertical blank and reads the clock, so it
    // runs beside the rest of start-up; it alone writes the period and the last blank
    // until it is joined.
    PlatformThread refreshMeasurement;
};

GraphicsState graphics;

int64_t NowMicros()
{
    // Counter ticks become microseconds. With a 10 MHz frequency, a count of 25,000,000 gives
    // 2,500,000 µs.
    return int64_t(PlatformCounter() * 1000000.0L / double(PlatformCounterFrequency()));
}

// The name is used only in the log line about the screen format.
const char* BackBufferName(int format)
{
    switch (format) {
    case D3DFMT_X8R8G8B8: return "D3DFMT_X8R8G8B8";
    case D3DFMT_R5G6B5: return "D3DFMT_R5G6B5";
    case D3DFMT_X1R5G5B5: return "D3DFMT_X1R5G5B5";
    default: return nullptr;
    }
}

// The back buffer: a window follows the desktop's depth, a full screen the requested one.
int ChooseBackBufferFormat()
{
    const ScreenSettings& screen = CurrentScreenMode();
    const WindowState& window = CurrentWindowState();
    if (window.windowed) {
        // A windowed device forces the screen depth to the desktop's: 16 stays 16, anything else
        // becomes 32. A 16-bit choice then falls through to the probe below.
        const int desktopBits = window.desktopColorBits == 16 ? 16 : 32;
        SetScreenColorDepth(desktopBits);
        if (desktopBits == 32) return D3DFMT_X8R8G8B8;
    } else if (screen.colorBits == 32) {
        return D3DFMT_X8R8G8B8;
    } else if (screen.colorBits != 16) {
        // The comma operator discards LogWrite's result and returns D3DFMT_UNKNOWN, which
        // CreateDevice refuses.
        return LogWrite("非対応のバックバッファービット深度が指定されました\n"), D3DFMT_UNKNOWN;
    }
    // Both 16-bit cases prefer R5G6B5 when it is available as a display mode, and fall back to
    // X1R5G5B5.
    return DeviceFormatAvailable(D3DFMT_R5G6B5, DeviceFormatUsage::DisplayMode) ? D3DFMT_R5G6B5
                                                                                      : D3DFMT_X1R5G5B5;
}

void ReadCapabilities()
{
    const DeviceCaps& caps = DeviceCapabilities();
    DeviceInfo& info = graphics.device;
    // A non-positive side counts as 256, and the smaller side wins. For example, 4096 x 2048 gives
    // 2048.
    info.maxTextureSize = std::min(caps.maxTextureWidth > 0 ? caps.maxTextureWidth : 256,
                                   caps.maxTextureHeight > 0 ? caps.maxTextureHeight : 256);
    info.pow2Required = caps.pow2Required;
    info.nonPow2Conditional = caps.nonPow2Conditional;
    info.squareOnly = caps.squareOnly;
    info.hardwareBlendOp = caps.hardwareBlendOp;
    LogPrintf("Driver:%s  Description:%s", caps.driver.c_str(), caps.description.c_str());
}

void LogCapabilities()
{
    const DeviceCaps& caps = DeviceCapabilities();
    LogPrintf("最大テクスチャサイズ　幅:%d 高さ:%d", caps.maxTextureWidth, caps.maxTextureHeight);
    LogPrintf("テクスチャステージテンポラリレジスタ：%s", caps.textureStageTempRegister ? "使用可" : "使用不可");
    LogPrintf("減算合成のハードウェア対応：%s", caps.hardwareBlendOp ? "ネイティブ" : "エミュレート");
    LogPrintf("頂点シェーダーバージョンコード：%x", caps.vertexShaderVersion & 0xFFFF);
    LogPrintf("ピクセルシェーダーバージョンコード：%x", caps.pixelShaderVersion & 0xFFFF);
    LogWrite("プログラマブルシェーダーを使用しません\n");
}

void ClearAndPresent(int times)
{
    for (int i = 0; i < times; ++i) {
        DeviceClear(nullptr, BackgroundColorArgb(), true);
        DevicePresent(nullptr);
    }
}

int CreateDevice()
{
    DeviceInfo& info = graphics.device;
    const ScreenSettings& screen = CurrentScreenMode();
    const int backBuffer = ChooseBackBufferFormat();
    if (backBuffer == D3DFMT_UNKNOWN) return -1;
    DeviceCreateInfo create;
    create.width = screen.width;
    create.height = screen.height;
    create.backBufferFormat = backBuffer;
    create.waitVSync = screen.waitVSync;
    create.fullScreen = !CurrentWindowState().windowed;
    create.refreshRate = screen.refreshRate;
    if (!DeviceCreate(create)) return LogWrite("Direct3DDevice9 の作成に失敗しました\n");
    LogWrite("ソフトウエア頂点演算を使用します\n");
    info.backBufferFormat = backBuffer;
    // The colour code follows the chosen buffer: X8R8G8B8 gives 32, and both 16-bit formats give
    // 16.
    SetScreenColorBits(backBuffer == D3DFMT_X8R8G8B8 ? 32 : 16);
    // Measurement starts right after creation and runs beside the clears and probes that follow.
    graphics.refreshMeasurement = PlatformThread("korvex-refresh", MeasureRefreshPeriod);
    DeviceSetState(DeviceState::ZEnable, 1);
    // Three clears are presented, then one more clear is left unpresented in the back buffer.
    ClearAndPresent(3);
    DeviceClear(nullptr, BackgroundColorArgb(), true);
    LogWrite("成功\n");
    ReadCapabilities();
    LogPrintf("画面のフォーマットは %s です", BackBufferName(backBuffer));
    info.depthFormat = D3DFMT_D16;
    LogPrintf("Ｚバッファのフォーマットは %s です", "D3DFMT_D16");
    // A failed probe makes BuildRenderDevice release the new device.
    if (ProbeFormats(&info) != 0) return -1;
    LogCapabilities();
    return 0;
}

int BuildRenderDevice()
{
    DeviceInfo& info = graphics.device;
    // The flag stays false unless creation and probing both succeed.
    info.hardwareActive = false;
    if (!CurrentScreenMode().useHardware) return LogWrite("ハードウエアアクセラレーションを使用しない設定です\n");
    if (CreateDevice() != 0) {
        // A lost device is released as well.
        if (DeviceExists() || DeviceIsLost()) {
            LogWrite("Direct3DDevice9 の解放 2\n");
            DeviceRelease();
        }
        return -1;
    }
    info.hardwareActive = true;
    return 0;
}

void ReleaseDevice()
{
    // Joining first means the measurement thread is no longer waiting on the device when it is
    // released.
    graphics.refreshMeasurement.Join();
    if (!DeviceExists() && !DeviceIsLost()) return;
    LogWrite("Direct3DDevice9 の解放 3\n");
    DeviceRelease();
    graphics.device.hardwareActive = false;
}

} // namespace

const DeviceInfo& CurrentDevice() { return graphics.device; }

bool GraphicsOpen() { return graphics.open; }

int OpenGraphics()
{
    if (graphics.open) return 0;
    const ScreenSettings& screen = CurrentScreenMode();
    // Zero sides default to 640 x 480, each side separately, and the doubling setting is kept.
    if (screen.width == 0 || screen.height == 0) SetScreenSize(screen.width == 0 ? 640 : screen.width,
                                                              screen.height == 0 ? 480 : screen.height, screen.doubled);
    if (screen.colorBits == 0) SetScreenColorDepth(16);
    if (BuildRenderDevice() != 0) {
        // CloseGraphics also runs after a failed open; the closing hook is skipped there because
        // the open flag is still false.
        CloseGraphics();
        return -1;
    }
    // The flag is set before the batch, the settings and the companion's open hook, which run on
    // an open system.
    graphics.open = true;
    CreateDrawBatch();
    ResetDrawSettings();
    ResetPictureSettings();
    SetDrawTarget(-4);
    if (graphics.companion.opened != nullptr) {
        const StartupStepTimer timer(StartupStep::FontSystem);
        graphics.companion.opened();
    }
    return 0;
}

void CloseGraphics()
{
    if (graphics.open && graphics.companion.closing != nullptr) graphics.companion.closing();
    // Pending draws are flushed before the pictures are deleted, and the batch is released before
    // the device.
    FlushDrawBatch();
    DeleteAllPictures();
    ReleaseDrawBatch();
    ReleaseDevice();
    graphics.open = false;
}

void ReleaseLostDevice()
{
    // The open flag stays set, so RebuildAfterDeviceLoss can run later.
    if (!graphics.open) return;
    FlushDrawBatch();
    ReleaseAllPictureTextures();
    DeviceLose();
    graphics.device.hardwareActive = false;
}

bool GraphicsDeviceLost() { return graphics.open && !DeviceExists(); }

void RebuildAfterDeviceLoss()
{
    if (!graphics.open) return;
    // Pending draws are discarded here rather than flushed.
    DiscardDrawBatch();
    ReleaseAllPictureTextures();
    ReleaseDevice();
    // On failure graphics stay open with hardware inactive, and textures and picture contents are
    // not restored.
    if (BuildRenderDevice() != 0) return;
    // Textures come back first, then the draw target and render-state cache, two cleared frames,
    // picture contents, the clip area, and finally the companion.
    RecreateAllPictureTextures();
    SetDrawTarget(CurrentDrawTarget());
    ForceRenderStateCache();
    ClearAndPresent(2);
    if (graphics.restore != nullptr) graphics.restore();
    else RestoreAllPictures();
    RestoreClipArea();
    if (graphics.companion.rebuilt != nullptr) graphics.companion.rebuilt();
}

void RegisterDeviceCompanion(const DeviceCompanionHooks& hooks) { graphics.companion = hooks; }

void SetGraphicsRestoreRoutine(GraphicsRestoreRoutine routine) { graphics.restore = routine; }

namespace {

// Waits for the vertical blank when the last one is at least nearly a period ago.
void WaitForVerticalBlankAfterLast()
{
    DeviceInfo& info = graphics.device;
    // The threshold is the period minus 3 ms, or 4000 µs while the period is -1. A 16,667 µs
    // period gives 13,667 µs.
    const int64_t threshold = info.refreshPeriodMicros >= 0 ? info.refreshPeriodMicros - 3000 : 4000;
    if (NowMicros() - info.lastVBlankMicros < threshold) {
        // It yields once, then sleeps in 1 ms steps until the threshold, so the blocking wait
        // covers only the end of the period.
        PlatformSleepMilliseconds(0);
        while (NowMicros() - info.lastVBlankMicros < threshold) PlatformSleepMilliseconds(1);
    }
    DeviceWaitVerticalBlank();
    info.lastVBlankMicros = NowMicros();
}

} // namespace

void MeasureRefreshPeriod()
{
    const StartupStepTimer timer(StartupStep::RefreshMeasurement);
    DeviceInfo& info = graphics.device;
    // The period stays -1 if 60 waits never give 10 steady intervals.
    info.refreshPeriodMicros = -1;
    DeviceWaitVerticalBlank();
    int64_t previousTime = NowMicros();
    int64_t previousInterval = 0;
    int64_t sum = 0;
    int count = 0;
    for (int i = 0; i < kRefreshIterations; ++i) {
        DeviceWaitVerticalBlank();
        const int64_t now = NowMicros();
        const int64_t interval = now - previousTime;
        previousTime = now;
        // The first interval is compared with 0. Any jump of 1000 µs or more restarts the run, so
        // only ten steady intervals in a row are averaged.
        if (std::llabs(interval - previousInterval) < kRefreshTolerance) {
            sum += interval;
            ++count;
        } else {
            sum = 0;
            count = 0;
        }
        previousInterval = interval;
        if (count == kRefreshSamples) {
            info.refreshPeriodMicros = sum / count;
            break;
        }
        PlatformSleepMilliseconds(5);
    }
    // This final wait also sets lastVBlankMicros for later timed waits.
    WaitForVerticalBlankAfterLast();
}

void WaitForVerticalBlankTimed()
{
    // The join comes first because the thread alone writes the period and the last blank until it
    // is joined.
    graphics.refreshMeasurement.Join();
    WaitForVerticalBlankAfterLast();
}
