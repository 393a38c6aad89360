// The sound system's start-up and shut-down, called by the engine's lifecycle, and
// the stream refill pass the message pump runs on a single-processor machine; all
// registered in the subsystem table.
#pragma once

int SoundStartup();
int SoundShutdown();
void RefillAllStreams();
// Decoders to skip (mask bits of the decoder chain); 0 after start-up.

// Fills sound's slot in the subsystem table.
void RegisterSoundSubsystem();
