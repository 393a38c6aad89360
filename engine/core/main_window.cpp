// Main window and message pump.
#include "core/main_window.h"

#include "core/engine_lock.h"
#include "core/engine_settings.h"
#include "core/log.h"
#include "core/random.h"
#include "core/screen_settings.h"
#include "core/subsystem_table.h"
#include "core/text_encoding.h"
#include "core/timers.h"
#include "platform/platform_clock.h"
#include "platform/platform_instance_lock.h"
#include "platform/platform_system.h"
#include "platform/platform_window.h"

#include <array>
#include <mutex>
#include <thread>

namespace {

constexpr int kMessagesPerPump = 5;
constexpr int kActivationQueueSize = 512;
constexpr size_t kTitleLimit = 255;
constexpr uint32_t kRepresentInterval = 64;

struct ActivationQueue {
    std::array<int, kActivationQueueSize> values{};
    int read = 0;
    int write = 0;
    int count = 0;
};

struct WindowState {
    ActivationQueue activations;
    std::thread::id mainThread;
    bool instanceLockHeld = false;
};

WindowState window;

bool ElapsedMoreThan(uint32_t since, uint32_t milliseconds)
{
    return ((uint32_t(GetMilliseconds()) - since) & 0x7FFFFFFFu) > milliseconds;
}

void QueueActivation(int value)
{
    ActivationQueue& queue = window.activations;
    queue.values[size_t(queue.write)] = value;
    queue.write = (queue.write + 1) % kActivationQueueSize;
    ++queue.count;
}

void DrainActivationQueue()
{
    ActivationQueue& queue = window.activations;
    while (queue.count > 0) {
        const int value = queue.values[size_t(queue.read)];
        queue.read = (queue.read + 1) % kActivationQueueSize;
        --queue.count;
        HandleActivation(value);
    }
}

void ResetRunState()
{
    EngineSettings& engine = Engine();
    engine.WindowActive = 0;
    engine.WindowMinimized = 0;
    engine.CloseRequested = 0;
    engine.WindowDestroyed = 0;
    engine.InsidePump = 0;
    engine.creatingWindow = 0;
    engine.pumpReentry = 0;
    engine.modeChangeInProgress = 0;
    engine.displayChangeSeen = 0;
    window.activations = {};
}

void DestroyWindow()
{
    EngineSettings& engine = Engine();
    LogWrite("ウインドウが破棄されようとしています\n");
    PlatformDestroyWindow();
    engine.WindowDestroyed = 1;
    engine.EndFlag = 1;
    LogWrite("ソフトを終了する準備が整いました\n");
}

// The engine's window procedure.
void HandleWindowMessage(const WindowMessage& message)
{
    EngineSettings& engine = Engine();
    switch (message.kind) {
    case WindowMessageKind::Activate:
        if (engine.InsidePump && !engine.creatingWindow && window.activations.count < kActivationQueueSize)
            QueueActivation(message.value);
        else
            HandleActivation(message.value);
        break;
    case WindowMessageKind::Size:
        engine.WindowMinimized = message.value == kSizeMinimized;
        break;
    case WindowMessageKind::Close:
        LogWrite("ウインドウを閉じようとしています\n");
        DestroyWindow();
        break;
    case WindowMessageKind::Paint:
        CallSubsystemHook(&SubsystemHooks::repaint);
        break;
    case WindowMessageKind::Input:
    case WindowMessageKind::Other:
    case WindowMessageKind::None:
        break;
    }
}

bool WindowIsRunning()
{
    const EngineSettings& engine = Engine();
    return (engine.WindowActive && !engine.WindowMinimized) || engine.CloseRequested ||
           window.activations.count > 0;
}

// Dispatches messages: one pass of at most five while the window runs; while it waits
// (deactivated or minimised), sleeps and keeps taking messages until it runs again.
void DispatchPendingMessages()
{
    EngineSettings& engine = Engine();
    int dispatched = 0;
    bool passEnded = false;
    bool waitStarted = false;
    uint32_t lastRepresent = 0;
    for (;;) {
        const bool running = WindowIsRunning();
        if ((running && passEnded) || engine.EndFlag) break;
        if (!running) {
            if (!waitStarted) {
                waitStarted = true;
                lastRepresent = uint32_t(GetMilliseconds());
            }
            PlatformSleepMilliseconds(1);
            if (ElapsedMoreThan(lastRepresent, kRepresentInterval)) {
                CallSubsystemHook(&SubsystemHooks::repaint);
                lastRepresent = uint32_t(GetMilliseconds());
            }
        }
        passEnded = false;
        for (;;) {
            const WindowMessage message = PlatformPollWindowMessage();
            if (message.kind == WindowMessageKind::None) {
                passEnded = true;
                break;
            }
            if (engine.EndFlag) return;
            HandleWindowMessage(message);
            if (++dispatched == kMessagesPerPump) {
                dispatched = 0;
                passEnded = true;
                break;
            }
        }
        if (!WindowIsRunning() && !engine.EndFlag) PlatformSleepMilliseconds(24);
        if (engine.EndFlag || !IsMainThread()) break;
    }
}

void LogMemoryStatus()
{
    EngineSettings& engine = Engine();
    const MemoryInfo memory = PlatformMemoryInfo();
    engine.totalPhysicalMemory = memory.totalPhysical;
    engine.freePhysicalMemory = memory.availablePhysical;
    LogPrintf("メモリ総量:%.2fMB  空きメモリ領域:%.2fMB ", double(memory.totalPhysical) / 1048576.0,
              double(memory.availablePhysical) / 1048576.0);
}

// 0 when this copy may run, -1 when another holds the window class.
int CheckDoubleStart()
{
    EngineSettings& engine = Engine();
    LogWrite("ソフトの二重起動検査... ");
    const InstanceLockResult lock = PlatformAcquireInstanceLock(engine.WindowClassName);
    window.instanceLockHeld = lock == InstanceLockResult::Acquired;
    if (lock != InstanceLockResult::HeldElsewhere) {
        LogWrite("二重起動はされていませんでした\n");
        return 0;
    }
    if (!engine.AllowDoubleStart) {
        LogWrite("二重起動されています、ソフトを終了します\n");
        engine.EndFlag = 1;
        return -1;
    }
    LogWrite("二重起動されていますが続行します\n");
    return 0;
}

WindowCreateInfo DescribeWindow()
{
    const EngineSettings& engine = Engine();
    const ScreenSettings& screen = CurrentScreenMode();
    WindowCreateInfo info;
    info.title = engine.WindowTitle;
    info.clientWidth = screen.width;
    info.clientHeight = screen.height;
    info.fullScreen = !engine.windowed;
    return info;
}

} // namespace

bool IsMainThread() { return std::this_thread::get_id() == window.mainThread; }

int PendingActivationCount() { return window.activations.count; }

int CreateMainWindow()
{
    EngineSettings& engine = Engine();
    ResetRunState();
    if (engine.WindowClassName.empty()) engine.WindowClassName = engine.WindowTitle.empty() ? "D123987X" : engine.WindowTitle;
    window.mainThread = std::this_thread::get_id();
    LogMemoryStatus();

    DesktopMode desktop;
    const bool videoStarted = PlatformVideoStart() && PlatformGetDesktopMode(&desktop);
    engine.desktopWidth = desktop.width;
    engine.desktopHeight = desktop.height;
    engine.desktopColorBits = desktop.colorBits;

    TestTimerAccuracy();
    SeedRandom(uint32_t(GetMilliseconds()));
    PlatformHoldScreenSaver();
    engine.SystemCharSet = 1;
    engine.systemCodePage = kCodePageUtf8;

    if (CheckDoubleStart() != 0) return -1;

    LogWrite("ウインドウクラスを登録します... ");
    if (!videoStarted) engine.EndFlag = 1;
    else LogWrite("登録に成功しました\n");

    if (engine.WindowTitle.empty()) engine.WindowTitle = "Korvex";
    LogWrite(engine.windowed ? "ウインドウモード起動用のウインドウを作成します\n" : "フルスクリーンモード用のウインドウを作成します\n");
    engine.creatingWindow = 1;
    const bool created = videoStarted && PlatformCreateWindow(DescribeWindow());
    engine.creatingWindow = 0;
    if (!created) {
        engine.EndFlag = 1;
        LogWrite("ウインドウの作成に失敗しました\n");
        return -1;
    }
    LogWrite("ウインドウの作成に成功しました\n");
    engine.mainWindowCreated = 1;
    engine.CloseRequested = 0;
    engine.WindowDestroyed = 0;
    engine.WindowActive = 1;
    if (!engine.windowed) LogWrite("カーソルを不可視にしました\n");
    LogWrite("ＩＭＥを無効にしました\n");
    PlatformShowCursor(engine.windowed != 0);
    PlatformRaiseWindow();
    return 0;
}

void CloseMainWindow()
{
    EngineSettings& engine = Engine();
    if (engine.mainWindowCreated && !engine.WindowDestroyed) {
        engine.CloseRequested = 1;
        HandleWindowMessage({WindowMessageKind::Close, 0});
    }
    PlatformShowCursor(true);
    engine.mainWindowCreated = 0;
    if (window.instanceLockHeld) PlatformReleaseInstanceLock();
    window.instanceLockHeld = false;
}

int PumpMessages()
{
    std::lock_guard guard(EngineCallLockInstance());
    EngineSettings& engine = Engine();
    if (engine.pumpReentry) return 0;
    engine.InsidePump = 1;
    if (!engine.mainWindowCreated || engine.WindowDestroyed) {
        engine.InsidePump = 0;
        return engine.EndFlag ? -1 : 0;
    }
    DispatchPendingMessages();
    DrainActivationQueue();
    CallSubsystemHook(&SubsystemHooks::pumpService);
    engine.InsidePump = 0;
    return engine.EndFlag ? -1 : 0;
}

void HandleActivation(int active)
{
    EngineSettings& engine = Engine();
    CallActivationHooks(active != 0);
    engine.WindowActive = active != 0;
    // A full screen gives its device up while another program has the display.
    if (!active && !engine.windowed) CallSubsystemHook(&SubsystemHooks::releaseDevice);
    if (active) CallSubsystemHook(&SubsystemHooks::rebuildDevice);
}

void WaitWhileInactive()
{
    const EngineSettings& engine = Engine();
    if (!engine.mainWindowCreated || (engine.WindowActive && !engine.WindowMinimized)) return;
    while (PumpMessages() == 0 && !(engine.WindowActive && !engine.WindowMinimized)) {
    }
}

int SetWindowTitle(const char* text)
{
    EngineSettings& engine = Engine();
    engine.WindowTitle = std::string(CutAtCharacterBoundary(text == nullptr ? "" : text, kTitleLimit, engine.systemCodePage));
    if (engine.mainWindowCreated) PlatformSetWindowTitle(engine.WindowTitle);
    return 0;
}

int ChangeWindowMode(int windowed)
{
    EngineSettings& engine = Engine();
    LogWrite("ChangeWindowMode実行 \n");
    const int flag = windowed != 0;
    if (flag == engine.windowed) return 0;
    const ScreenSettings& screen = CurrentScreenMode();
    if (!flag && engine.mainWindowCreated &&
        (screen.width > engine.desktopWidth || screen.height > engine.desktopHeight))
        return -1;
    engine.displayChangeSeen = 0;
    engine.windowed = flag;
    LogWrite(flag ? "ウインドウモードフラグが立てられました\n" : "ウインドウモードフラグが倒されました\n");
    if (!engine.mainWindowCreated) return 0;
    engine.modeChangeInProgress = 1;
    LogWrite(flag ? "ウインドウスタイルをウインドウモード用に変更します... " : "ウインドウスタイルをフルスクリーンモード用に変更します... ");
    PlatformSetFullScreen(!flag, screen.width, screen.height);
    PlatformShowCursor(flag != 0);
    LogWrite("完了\n");
    engine.modeChangeInProgress = 0;
    return 0;
}
