// Engine start-up and shut-down, and the fatal-error exit.
#pragma once

#include <korvex/core.h>

[[noreturn]] void EngineFatalError(const char* message);
[[noreturn]] void EngineFatalErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The start-up sequence under the engine lock, over the sub-systems registered in the
// subsystem table; EngineStartup registers them and calls it.
int RunEngineStartup();
