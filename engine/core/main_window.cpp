// Main window and message pump.
#include "core/main_window.h"

#include "core/engine_lock.h"
#include "core/last_error.h"
#include "core/lifecycle.h"
#include "core/log.h"
#include "core/random.h"
#include "core/run_state.h"
#include "core/screen_settings.h"
#include "core/startup_timeline.h"
#include "core/subsystem_table.h"
#include "core/system_info.h"
#include "core/text_encoding.h"
#include "core/timers.h"
#include "core/window_size.h"
#include "platform/platform_clock.h"
#include "platform/platform_folders.h"
#include "platform/platform_instance_lock.h"
#include "platform/platform_render_device.h"
#include "platform/platform_window.h"

#include <array>
#include <mutex>
#include <thread>

namespace {

// Caps one dispatch pass in DispatchPendingMessages: after five handled messages the pass ends
// even if more are waiting, so a frame's pump call returns promptly.
constexpr int kMessagesPerPump = 5;
// Capacity of the activation ring; HandleWindowMessage checks count against it before queuing, so
// QueueActivation is only reached when a slot is free.
constexpr int kActivationQueueSize = 512;
constexpr size_t kTitleLimit = 255;
// Milliseconds between repaint hook calls while DispatchPendingMessages waits for an inactive or
// minimised window.
constexpr uint32_t kRepresentInterval = 64;

// Ring buffer of activation values: read and write wrap modulo the capacity, and count separates
// an empty ring from a full one, since read equals write in both.
struct ActivationQueue {
    std::array<int, kActivationQueueSize> values{};
    int read = 0;
    int write = 0;
    int count = 0;
};

// What the window keeps to itself, beside the state others read.
struct WindowInternals {
    ActivationQueue activations;
    // Recorded by CreateMainWindow; IsMainThread compares the calling thread with it, and
    // DispatchPendingMessages stops looping when not on this thread.
    std::thread::id mainThread;
    // Taken in CheckDoubleStart and released in CloseMainWindow; IsAnotherCopyRunning reads its
    // descriptor to learn whether this copy already holds it.
    InstanceLock instanceLock;
};

WindowState state;
WindowInternals window;

bool ElapsedMoreThan(uint32_t since, uint32_t milliseconds)
{
    // The mask keeps the difference to 31 bits so a wrapped 32-bit clock still gives a small span:
    // since 0xFFFFFFF0 and now 0x10 gives 0x20, that is 32 ms.
    return ((uint32_t(GetMilliseconds()) - since) & 0x7FFFFFFFu) > milliseconds;
}

// Does not test count; the Activate case in HandleWindowMessage checks for room before calling.
void QueueActivation(int value)
{
    ActivationQueue& queue = window.activations;
    queue.values[size_t(queue.write)] = value;
    queue.write = (queue.write + 1) % kActivationQueueSize;
    ++queue.count;
}

// Called from PumpMessages after dispatch, so activations deferred inside the pump reach
// HandleActivation in arrival order and outside the message loop.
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

// Called when the window is made; the title, class name and windowed mode set before start-up are
// left alone.
void ResetWindowFlags()
{
    state.windowActive = 0;
    state.windowMinimized = 0;
    state.closeRequested = 0;
    state.windowDestroyed = 0;
    state.insidePump = 0;
    state.creatingWindow = 0;
    state.pumpReentry = 0;
    state.modeChangeInProgress = 0;
    state.displayChangeSeen = 0;
    window.activations = {};
}

void DestroyWindow()
{
    LogWrite("ウインドウが破棄されようとしています\n");
    PlatformDestroyWindow();
    // Marks the window gone so PumpMessages and CloseMainWindow skip it, then raises the end flag
    // so the next pump returns -1.
    state.windowDestroyed = 1;
    RaiseEndFlag();
    LogWrite("ソフトを終了する準備が整いました\n");
}

// The engine's window procedure.
void HandleWindowMessage(const WindowMessage& message)
{
    switch (message.kind) {
    case WindowMessageKind::Activate:
        // Inside a pump, and not while the window is being made, activation is deferred to
        // DrainActivationQueue; during creation, outside a pump, or with a full ring it is handled
        // at once.
        if (state.insidePump && !state.creatingWindow && window.activations.count < kActivationQueueSize)
            QueueActivation(message.value);
        else
            HandleActivation(message.value);
        break;
    case WindowMessageKind::Size:
        // Any size kind other than minimised clears the flag.
        state.windowMinimized = message.value == kSizeMinimized;
        break;
    case WindowMessageKind::Close:
        LogWrite("ウインドウを閉じようとしています\n");
        DestroyWindow();
        break;
    case WindowMessageKind::Paint:
        CallSubsystemHook(&SubsystemHooks::repaint);
        break;
    case WindowMessageKind::MusicEnd:
        // The music subsystem's end hook is optional; a null hook drops the message.
        if (RegisteredHooks(SubsystemSlot::Music).musicEnd != nullptr)
            RegisteredHooks(SubsystemSlot::Music).musicEnd(message.value);
        break;
    case WindowMessageKind::Input:
    case WindowMessageKind::Other:
    case WindowMessageKind::None:
        break;
    }
}

bool WindowIsRunning()
{
    // Queued activations and a requested close count as running, so the wait loop in
    // DispatchPendingMessages does not sleep while they are still to be handled.
    return (state.windowActive && !state.windowMinimized) || state.closeRequested ||
           window.activations.count > 0;
}

// Dispatches messages: one pass of at most five while the window runs; while it waits
// (deactivated or minimised), sleeps and keeps taking messages until it runs again.
void DispatchPendingMessages()
{
    const RunState& run = CurrentRunState();
    int dispatched = 0;
    bool passEnded = false;
    bool waitStarted = false;
    uint32_t lastRepresent = 0;
    // Loops until a pass ends with the window running, or the end flag rises; an inactive window
    // keeps it looping, sleeping and repainting.
    for (;;) {
        const bool running = WindowIsRunning();
        if ((running && passEnded) || run.endFlag) break;
        if (!running) {
            if (!waitStarted) {
                waitStarted = true;
                // The repaint timer starts at the first round spent waiting, so the first repaint
                // comes about 64 ms into the wait.
                lastRepresent = uint32_t(GetMilliseconds());
            }
            PlatformSleepMilliseconds(1);
            if (ElapsedMoreThan(lastRepresent, kRepresentInterval)) {
                CallSubsystemHook(&SubsystemHooks::repaint);
                lastRepresent = uint32_t(GetMilliseconds());
            }
        }
        // Reset each round: a pass that ends on the message limit or an empty queue decides
        // whether a running window leaves the loop.
        passEnded = false;
        for (;;) {
            const WindowMessage message = PlatformPollWindowMessage();
            if (message.kind == WindowMessageKind::None) {
                passEnded = true;
                break;
            }
            // A message polled after the end flag rose is left unhandled and the whole dispatch
            // returns.
            if (run.endFlag) return;
            HandleWindowMessage(message);
            // The counter survives across rounds within one call, so the limit of five is counted
            // over the messages handled since the last pass ended.
            if (++dispatched == kMessagesPerPump) {
                dispatched = 0;
                passEnded = true;
                break;
            }
        }
        // An extra 24 ms rest per round while waiting, on top of the 1 ms sleep above, keeps the
        // wait from spinning.
        if (!WindowIsRunning() && !run.endFlag) PlatformSleepMilliseconds(24);
        // Only the main thread keeps waiting; another thread gets one round and returns.
        if (run.endFlag || !IsMainThread()) break;
    }
}

// The class name the window has or will have: the one set, else the title set before
// start-up, else the default.
std::string ChosenClassName()
{
    if (!state.windowClassName.empty()) return state.windowClassName;
    // The class name falls back to the title only when it was set before start-up, since
    // CreateMainWindow gives the default title later.
    return state.windowTitle.empty() ? "D123987X" : state.windowTitle;
}

// 0 when this copy may run, -1 when another copy of the same program runs.
int CheckDoubleStart()
{
    LogWrite("ソフトの二重起動検査... ");
    const InstanceLockResult lock = PlatformAcquireInstanceLock(ProgramInstanceKey(), &window.instanceLock);
    // Only a lock held elsewhere counts as a double start; any other result lets this copy run.
    if (lock != InstanceLockResult::HeldElsewhere) {
        LogWrite("二重起動はされていませんでした\n");
        return 0;
    }
    if (!CurrentStartOptions().allowDoubleStart) {
        LogWrite("二重起動されています、ソフトを終了します\n");
        RaiseEndFlag();
        // Returns ReportError's result, which CreateMainWindow takes as failure when nonzero.
        return ReportError("EngineStartup: another copy of this program is already running "
                           "(SetDoubleStartAllowed(1) lets a second copy run)");
    }
    LogWrite("二重起動されていますが続行します\n");
    return 0;
}

WindowCreateInfo DescribeWindow()
{
    const ScreenSettings& screen = CurrentScreenMode();
    WindowCreateInfo info;
    info.title = state.windowTitle;
    info.clientWidth = screen.width;
    info.clientHeight = screen.height;
    info.fullScreen = !state.windowed;
    info.surface = RenderDeviceSurface();
    return info;
}

} // namespace

const WindowState& CurrentWindowState() { return state; }

bool IsMainThread() { return std::this_thread::get_id() == window.mainThread; }

int PendingActivationCount() { return window.activations.count; }

int CreateMainWindow()
{
    const StartupStepTimer timer(StartupStep::MainWindow);
    ResetWindowFlags();
    state.windowClassName = ChosenClassName();
    window.mainThread = std::this_thread::get_id();
    LogMemoryStatus();

    DesktopMode desktop;
    // Short-circuit: the desktop mode is queried only when video starts, and a render device is
    // chosen only then.
    const bool videoStarted = PlatformVideoStart() && PlatformGetDesktopMode(&desktop);
    if (videoStarted) SelectRenderDevice();
    state.desktopWidth = desktop.width;
    state.desktopHeight = desktop.height;
    state.desktopColorBits = desktop.colorBits;

    TestTimerAccuracy();
    SeedRandom(uint32_t(GetMilliseconds()));
    PlatformHoldScreenSaver();
    ChooseSystemCodePage();

    // The single-instance check runs before any window is made, so a refused second copy never
    // shows one.
    if (CheckDoubleStart() != 0) return -1;

    LogWrite("ウインドウクラスを登録します... ");
    // Without video the end flag rises here and the creation below is skipped by the same flag.
    if (!videoStarted) RaiseEndFlag();
    else LogWrite("登録に成功しました\n");

    if (state.windowTitle.empty()) state.windowTitle = "Korvex";
    LogWrite(state.windowed ? "ウインドウモード起動用のウインドウを作成します\n" : "フルスクリーンモード用のウインドウを作成します\n");
    // Set around creation so activation messages sent while the window is being made are handled
    // at once rather than queued.
    state.creatingWindow = 1;
    const bool created = videoStarted && PlatformCreateWindow(DescribeWindow());
    state.creatingWindow = 0;
    if (!created) {
        RaiseEndFlag();
        LogWrite("ウインドウの作成に失敗しました\n");
        return SetLastErrorText("EngineStartup: the window cannot be made (%s)",
                                videoStarted ? "the log says why" : "no display or video driver");
    }
    LogWrite("ウインドウの作成に成功しました\n");
    RememberWindowSize();
    state.mainWindowCreated = 1;
    // Reset after creation, since messages handled while the window was made may have set them.
    state.closeRequested = 0;
    state.windowDestroyed = 0;
    state.windowActive = 1;
    if (!state.windowed) LogWrite("カーソルを不可視にしました\n");
    LogWrite("ＩＭＥを無効にしました\n");
    PlatformShowCursor(state.windowed != 0);
    PlatformRaiseWindow();
    return 0;
}

void CloseMainWindow()
{
    if (state.mainWindowCreated && !state.windowDestroyed) {
        state.closeRequested = 1;
        // Closes through the same path as a close message, so logging, destruction and the end
        // flag match a user close; windowDestroyed keeps this from running twice.
        HandleWindowMessage({WindowMessageKind::Close, 0});
    }
    PlatformShowCursor(true);
    state.mainWindowCreated = 0;
    // The cursor is restored and the lock released even when no window was made.
    PlatformReleaseInstanceLock(&window.instanceLock);
}

std::string ProgramInstanceKey() { return PlatformExecutablePath() + '\n' + ChosenClassName(); }

int IsAnotherCopyRunning()
{
    // This copy's own lock would refuse a probe, so holding it answers at once.
    if (window.instanceLock.descriptor >= 0) return 0; // this copy holds the lock
    // Taking the lock and letting it go at once: only a lock held elsewhere refuses it.
    InstanceLock probe;
    const InstanceLockResult result = PlatformAcquireInstanceLock(ProgramInstanceKey(), &probe);
    PlatformReleaseInstanceLock(&probe);
    return result == InstanceLockResult::HeldElsewhere ? 1 : 0;
}

int PumpMessages()
{
    const auto guard = HoldEngineCalls();
    // While pumpReentry is set, a nested pump returns 0 without dispatching.
    if (state.pumpReentry) return 0;
    state.insidePump = 1;
    if (!state.mainWindowCreated || state.windowDestroyed) {
        state.insidePump = 0;
        // Without a live window the pump only reports the end flag: -1 once it is raised, else 0.
        return CurrentRunState().endFlag ? -1 : 0;
    }
    // Order: dispatch first, then deferred activations, then size tracking and the subsystems'
    // pump hook, all while insidePump is 1.
    DispatchPendingMessages();
    DrainActivationQueue();
    TrackWindowSize();
    CallSubsystemHook(&SubsystemHooks::pumpService);
    state.insidePump = 0;
    return CurrentRunState().endFlag ? -1 : 0;
}

void HandleActivation(int active)
{
    // The activation hooks run before windowActive changes, so they see the previous state.
    CallActivationHooks(active != 0);
    state.windowActive = active != 0;
    // A full screen gives its device up while another program has the display.
    if (!active && !state.windowed) CallSubsystemHook(&SubsystemHooks::releaseDevice);
    if (active) CallSubsystemHook(&SubsystemHooks::rebuildDevice);
}

void WaitWhileInactive()
{
    if (!state.mainWindowCreated || (state.windowActive && !state.windowMinimized)) return;
    // Ends when a pump returns -1 on the end flag or the window is active and not minimised again.
    while (PumpMessages() == 0 && !(state.windowActive && !state.windowMinimized)) {
    }
}

int SetWindowTitle(const char* text)
{
    const int codePage = CurrentSystemInfo().systemCodePage;
    // A null title becomes empty; the text is cut to at most 255 bytes without splitting a
    // character of the system code page.
    state.windowTitle = std::string(CutAtCharacterBoundary(text == nullptr ? "" : text, kTitleLimit, codePage));
    if (state.mainWindowCreated) PlatformSetWindowTitle(state.windowTitle);
    return 0;
}

int GetWindowMode() { return state.windowed; }

int ChangeWindowMode(int windowed)
{
    LogWrite("ChangeWindowMode実行 \n");
    // Any nonzero argument means windowed, so 2 and 1 compare equal to the stored flag.
    const int flag = windowed != 0;
    if (flag == state.windowed) return 0;
    const ScreenSettings& screen = CurrentScreenMode();
    // Full screen larger than the desktop is refused only once the window exists; before that the
    // desktop size is not yet known.
    if (!flag && state.mainWindowCreated &&
        (screen.width > state.desktopWidth || screen.height > state.desktopHeight))
        return SetLastErrorText("ChangeWindowMode: the screen of %d x %d is larger than the desktop of %d x %d",
                                screen.width, screen.height, state.desktopWidth, state.desktopHeight);
    state.displayChangeSeen = 0;
    state.windowed = flag;
    LogWrite(flag ? "ウインドウモードフラグが立てられました\n" : "ウインドウモードフラグが倒されました\n");
    // Before the window exists only the flag changes; CreateMainWindow makes the window in that
    // mode.
    if (!state.mainWindowCreated) return 0;
    state.modeChangeInProgress = 1;
    ApplyWindowStyle();
    state.modeChangeInProgress = 0;
    return 0;
}

void ApplyWindowStyle()
{
    const ScreenSettings& screen = CurrentScreenMode();
    LogWrite(state.windowed ? "ウインドウスタイルをウインドウモード用に変更します... "
                             : "ウインドウスタイルをフルスクリーンモード用に変更します... ");
    // Full screen hides the cursor and windowed shows it, as at creation.
    PlatformSetFullScreen(!state.windowed, screen.width, screen.height);
    PlatformShowCursor(state.windowed != 0);
    LogWrite("完了\n");
}
