// The controls of a playing sound, under the name of the public call that uses them
// (a failure's error text names that call): the sound calls pass their own names,
// background music played as a stream sound passes its own.
#pragma once

#include "core/handle_table.h"

int SetSoundVolumeFor(const char* call, Handle handle, int volume);
int PauseSoundFor(const char* call, Handle handle);
int ResumeSoundFor(const char* call, Handle handle);
// Whether PauseSound holds any buffer of the sound.
bool IsSoundPaused(Handle handle);
int GetSoundPositionMillisecondsFor(const char* call, Handle handle);
int SetSoundPositionMillisecondsFor(const char* call, Handle handle, int milliseconds);
