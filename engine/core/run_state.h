// The engine's run state: whether start-up or shut-down is running, whether the
// engine is up, the flag that tells every part the software is ending, and the
// working directory at start-up. The lifecycle and the main window write it through
// the setters below; everything else reads it.
#pragma once

#include <atomic>
#include <string>

struct RunState {
    int initialised = 0;     // 1 after a successful start-up, 0 again early in shut-down
    int starting = 0;        // 1 while start-up runs
    std::atomic<int> endFlag{0}; // 1 once the software is ending; never cleared
    int shutdownRunning = 0; // 1 while shut-down runs
    std::string startDirectory;
};

const RunState& CurrentRunState();
void SetInitialised(bool initialised);
void SetStarting(bool starting);
void SetShutdownRunning(bool running);
void RaiseEndFlag();
// The end flag holds for one run: a start-up after a shut-down clears it.
void ClearEndFlag();
// Start-up records the working directory here; the archive layer resolves paths
// against it, and tools and tests that use that layer without a start-up set it.
void SetStartDirectory(const std::string& directory);
