// Engine start-up and shut-down, and the fatal-error exit.
#pragma once

#include <korvex/core.h>
#include "core/subsystem_table.h"

// Options set before start-up; all 0 unless a setting operation changed them. This
// file alone writes them (SetDoubleStartAllowed, SetSubsystemSkipped).
struct StartOptions {
    int allowDoubleStart = 0;
    int noGraphics = 0;
    int noSound = 0;
    int noInput = 0;
};

const StartOptions& CurrentStartOptions();
// Start-up skips the sub-system in this slot (input, sound or graphics).
void SetSubsystemSkipped(SubsystemSlot slot, bool skipped);

[[noreturn]] void EngineFatalError(const char* message);

// The start-up sequence under the engine lock, over the sub-systems registered in the
// subsystem table; EngineStartup registers them and calls it.
int RunEngineStartup();
