// Engine start-up and shut-down, and the fatal-error exit.
#pragma once

#include "core/core.h"

[[noreturn]] void EngineFatalError(const char* message);
[[noreturn]] void EngineFatalErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));
