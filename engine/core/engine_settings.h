// The engine's one process-wide state record: settings made before start-up, run
// state, system information, and the main window's state. Owned by lifecycle.cpp;
// the window fields are written by main_window.cpp.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

struct EngineSettings {
    // Run state.
    int initialised = 0;
    int starting = 0;
    std::atomic<int> EndFlag{0};
    int shutdownRunning = 0;
    std::string StartDirectory;

    // Options set before start-up.
    int AllowDoubleStart = 0;
    int noGraphics = 0;
    int noSound = 0;
    int noInput = 0;

    // System information, written by the system information dump.
    int OsVersionCode = 0;
    int LogicalProcessorCount = 1;
    int cpuFeatureLevel = 0;
    int cpuHasTsc = 0;
    int cpuHasMmx = 0;
    int cpuHasSse = 0;
    int cpuHasSse2 = 0;
    uint64_t cpuClockHz = 0;
    int cpuClockMHz = 0;
    std::string cpuName;
    std::string osDescription;
    uint64_t totalPhysicalMemory = 0;
    uint64_t freePhysicalMemory = 0;
    int SystemCharSet = 0;
    int systemCodePage = 65001; // UTF-8 until a double-byte code page is chosen
    int comInitialised = 0;

    // Main window state.
    int WindowActive = 0;
    int WindowMinimized = 0;
    int CloseRequested = 0;
    int WindowDestroyed = 0;
    int InsidePump = 0;
    int creatingWindow = 0;
    int pumpReentry = 0;
    int modeChangeInProgress = 0;
    int displayChangeSeen = 0;
    int mainWindowCreated = 0;
    std::string WindowClassName;
    std::string WindowTitle;
    int windowed = 0;
    int desktopWidth = 0;
    int desktopHeight = 0;
    int desktopColorBits = 0;
};

// The record itself; every part of the engine reaches it through this call.
EngineSettings& Engine();
