// What static and stream sounds share when they start: the handle's volume, pan and
// frequency applied to a buffer, and the wait of the play-and-wait type.
#pragma once

#include <korvex/sound.h>
#include "sound/sound_state.h"

void ApplyBufferSettings(const SoundData& data, MixerBuffer* buffer);
// Returns when the sound has ended, was stopped, or the application ends.
void WaitForSoundEnd(Handle handle);
