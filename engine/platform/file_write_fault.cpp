// The test hook that fails a step of PlatformWriteFileAtomically.
#include "platform/file_write_steps.h"

namespace {

FileWriteFault writeFault = nullptr;

} // namespace

FileWriteFault CurrentFileWriteFault() { return writeFault; }

void PlatformSetFileWriteFault(FileWriteFault fault)
{
    writeFault = fault;
}
