// The fault seam of PlatformWriteFileAtomically, shared by every system's writer: each
// step runs through RunFileWriteStep, which fails it first when a test asks.
#pragma once

#include "platform/platform_file_io.h"

#include <cerrno>

// The hook PlatformSetFileWriteFault set, or null.
FileWriteFault CurrentFileWriteFault();

// One step of a write: false with errno set when the step fails, or when a test's
// fault hook fails it first.
template <typename Step>
bool RunFileWriteStep(FileWriteStep step, Step run)
{
    const FileWriteFault fault = CurrentFileWriteFault();
    const int injected = fault != nullptr ? fault(step) : 0;
    if (injected == 0) return run();
    errno = injected;
    return false;
}
