// The sound system's start-up and shut-down, called by the engine's lifecycle, and
// the stream refill pass the message pump runs on a single-processor machine; all
// registered in the subsystem table.
#pragma once

int SoundStartup();
int SoundShutdown();
void RefillAllStreams();
// Whether the refill thread of a machine with more than one processor is running.
bool SoundRefillThreadRunning();

// Fills sound's slot in the subsystem table.
void RegisterSoundSubsystem();
