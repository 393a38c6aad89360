// Every sound and tune the game starts or stops goes through here, so that a trace
// can tell which sounds a pass of the loop started and which tune is on.
#pragma once

#include <vector>

// Effects are passed as their handle variables of sounds.h, so that a sound is named
// even when its file could not be loaded (handle -1).
// StartSound(handle, 1, 1): from the start, in the background.
void PlayEffect(const int& handle);
// StartSound(handle, 3, 1): from the start, looping until stopped.
void PlayLoopingEffect(const int& handle);
void StopEffect(const int& handle);
// PlayBackgroundMusic(file, 1) and (file, 3), and StopBackgroundMusic().
void PlayTuneOnce(const char* file);
void PlayLoopingTune(const char* file);
void StopTune();

// The file names of the sounds started since the last ClearStartedSounds, in order.
// A start is counted whether or not the audio device could play it, so a run traces
// the same with and without sound.
const std::vector<const char*>& StartedSounds();
void ClearStartedSounds();
// The tune last started and not stopped since, or "".
const char* CurrentTune();
