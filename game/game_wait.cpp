// Waits on the engine's clock, or none at all in a fast run.
#include "game_wait.h"

#include "replay/sound_recording.h"
#include <korvex/core.h>

namespace {

bool waits_skipped = false;

} // namespace

void SkipGameWaits(bool skip) { waits_skipped = skip; }

void GameWait(int milliseconds)
{
    RecordWaitSound(milliseconds);
    if (!waits_skipped) WaitMilliseconds(milliseconds);
}
