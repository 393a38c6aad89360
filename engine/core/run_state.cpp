// The process-wide run state record and its setters.
#include "core/run_state.h"

namespace {

// The only instance; the setters below write it and CurrentRunState hands out a read-only
// reference.
RunState state;

} // namespace

const RunState& CurrentRunState() { return state; }

void SetInitialised(bool initialised) { state.initialised = initialised; }

void SetStarting(bool starting) { state.starting = starting; }

void SetShutdownRunning(bool running) { state.shutdownRunning = running; }

// endFlag is atomic, so threads polling it see the raise without locks.
void RaiseEndFlag() { state.endFlag = 1; }

void ClearEndFlag() { state.endFlag = 0; }

void SetStartDirectory(const std::string& directory) { state.startDirectory = directory; }
