// The engine's spine: start-up brings the sub-systems up in a fixed order, shut-down
// takes them down in its own fixed order, and a fatal error runs the shut-down and
// ends the process. The sub-systems are reached through the subsystem table.
#include "core/lifecycle.h"

#include "core/engine_lock.h"
#include "core/files.h"
#include "core/last_error.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/prepared_files.h"
#include "core/run_state.h"
#include "core/screen_settings.h"
#include "core/startup_timeline.h"
#include "core/subsystem_table.h"
#include "core/system_info.h"
#include "core/tracked_memory.h"
#include "platform/platform_file_io.h"
#include "platform/platform_system.h"
#include "platform/platform_thread.h"
#include "platform/platform_window.h"

#include <cstdlib>
#include <mutex>

namespace {

StartOptions options;

// Start-up after the main window: the option that skips each sub-system, and whether
// its failure ends start-up (a sound failure leaves the engine running silent).
struct StartStep {
    SubsystemSlot slot;
    int StartOptions::*skipOption;
    bool failureEndsStartup;
    StartupStep timelineStep;
    const char* name; // for the error text of a failed start-up
};
constexpr StartStep kStartSteps[] = {
    {SubsystemSlot::Input, &StartOptions::noInput, true, StartupStep::Input, "input"},
    {SubsystemSlot::Sound, &StartOptions::noSound, false, StartupStep::Sound, "sound"},
    {SubsystemSlot::Graphics, &StartOptions::noGraphics, true, StartupStep::RenderDevice, "graphics"},
};
// Shut-down before the main window closes; every sub-system's stop is safe unstarted.
constexpr SubsystemSlot kShutdownOrder[] = {SubsystemSlot::Music, SubsystemSlot::Graphics, SubsystemSlot::Input,
                                            SubsystemSlot::Sound};

// A full screen needs a display mode of the requested size: here, a desktop at least
// that large. Otherwise the engine runs windowed, except that 320 x 240 is shown
// doubled at 640 x 480.
void FitFullScreenToDesktop()
{
    if (CurrentWindowState().windowed) return;
    const ScreenSettings& screen = CurrentScreenMode();
    const bool small = screen.width == 320 && screen.height == 240;
    DesktopMode desktop;
    const bool fits = PlatformVideoStart() && PlatformGetDesktopMode(&desktop) && screen.width <= desktop.width &&
                      screen.height <= desktop.height;
    if (!fits && !small) ChangeWindowMode(1);
    if (small && !CurrentWindowState().windowed) SetScreenSize(640, 480, true);
}

void RecordStartDirectory()
{
    SetStartDirectory(PlatformCurrentDirectory());
    if (LogFolder().empty()) SetLogFolder(CurrentRunState().startDirectory);
}

// Shut-down proper, also run by a failed start-up and by a fatal error.
void RunShutdownSequence()
{
    SetShutdownRunning(true);
    CallSubsystemHook(kShutdownOrder, &SubsystemHooks::stop);
    DiscardPreparedFiles();
    CloseMainWindow();
    SetInitialised(false);
    PlatformVideoStop();
    ArchiveLayerStop(); // also returns to the start-up directory
    DumpAllocations();
    SetShutdownRunning(false);
}

PlatformThread clockMeasurement;

// The clock measurement only waits on the clock, so it runs beside the window and the
// device; its log line keeps its place in the dump, and what start-up logs meanwhile
// reaches the file as soon as the line is filled, so a crash in the driver leaves it.
void TimeSystemInformation()
{
    const StartupStepTimer timer(StartupStep::SystemInformation);
    WriteSystemInformation();
    if (!CpuClockMeasurable()) return;
    clockMeasurement = PlatformThread("korvex-clock", [] {
        const StartupStepTimer clockTimer(StartupStep::CpuClock);
        MeasureCpuClock();
        LogCpuClock();
    });
}


int StartSubsystems()
{
    for (const StartStep& step : kStartSteps) {
        const SubsystemHooks& hooks = RegisteredHooks(step.slot);
        if (options.*step.skipOption || hooks.start == nullptr) continue;
        const StartupStepTimer timer(step.timelineStep);
        if (hooks.start() != 0 && step.failureEndsStartup)
            return SetLastErrorText("EngineStartup: %s cannot start (the log says why)", step.name);
    }
    return 0;
}

// A refused start-up stops whatever it had started (video, archives, window,
// subsystems) before it returns -1.
int FailStartup()
{
    clockMeasurement.Join();
    RunShutdownSequence();
    SetStarting(false);
    return -1;
}

int StartupSequence()
{
    if (CurrentRunState().initialised) return 0;
    // The window closed by the last shut-down ended that run, not this one.
    ClearEndFlag();
    SetStarting(true);
    PlatformTuneHeap();
    BeginStartupTimeline();
    FitFullScreenToDesktop();
    RecordStartDirectory();
    ArchiveLayerStart();
    LogOpen();
    if (CurrentScreenMode().colorBits == 24) {
        LogWrite("Korvexは２４ビットカラーモードに対応していません\n");
        SetLastErrorText("EngineStartup: a 24-bit screen is not supported (SelectScreenMode with 16 or 32 bits)");
        return FailStartup();
    }
    // The files the program named are decoded on workers while the window and the
    // device are made.
    StartPreparedFiles();
    TimeSystemInformation();
    if (CreateMainWindow() != 0 || StartSubsystems() != 0) return FailStartup();
    clockMeasurement.Join();
    SetInitialised(true);
    SetStarting(false);
    return 0;
}

} // namespace

int RunEngineStartup()
{
    const auto guard = HoldEngineCalls();
    return StartupSequence();
}

int EngineShutdown()
{
    const auto guard = HoldEngineCalls();
    if (!CurrentRunState().initialised) return 0;
    RunShutdownSequence();
    return 0;
}

void EngineFatalError(const char* message)
{
    LogWrite(message);
    LogWrite("\n");
    RunShutdownSequence();
    std::exit(-1);
}

const StartOptions& CurrentStartOptions() { return options; }

int SetDoubleStartAllowed(int allowed)
{
    options.allowDoubleStart = allowed != 0;
    return 0;
}

void SetSubsystemSkipped(SubsystemSlot slot, bool skipped)
{
    for (const StartStep& step : kStartSteps)
        if (step.slot == slot) options.*step.skipOption = skipped;
}
