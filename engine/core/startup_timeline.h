// The start-up timeline: how long each step from EngineStartup to the first presented
// frame took, and when. Each step is timed where it runs (a step met several times,
// like the game's picture loads, adds up); once the first frame is presented the
// timeline is written to the log at debug level (KORVEX_LOG_DEBUG=1) and recording stops.
#pragma once

#include <cstdint>

enum class StartupStep {
    SystemInformation, // the system dump
    CpuClock,          // its 100 ms processor clock measurement, on a thread of its own
    MainWindow,        // the video system and the window
    Input,
    Sound,
    RenderDevice,       // the device, its back buffer and the refresh measurement
    RefreshMeasurement, // the part of RenderDevice that waits on vertical blanks
    FontSystem,         // the font table opened with the device
    Fonts,              // font handles made
    Sounds,             // sound files loaded
    Pictures,           // picture files loaded
    SoundFont,          // the MIDI synthesiser made and its SoundFont loaded
    FirstPresent,       // the first PresentFrame
    Count
};

// Times one run of `step` from its construction to its end; safe on any thread.
class StartupStepTimer {
public:
    explicit StartupStepTimer(StartupStep step);
    ~StartupStepTimer();
    StartupStepTimer(const StartupStepTimer&) = delete;
    StartupStepTimer& operator=(const StartupStepTimer&) = delete;

private:
    StartupStep step;
    uint64_t begin;
};

// Start-up begins a new timeline (a second start-up in one process starts afresh).
void BeginStartupTimeline();
// The first present ends it: written to the log when debug lines are on.
void EndStartupTimeline();
