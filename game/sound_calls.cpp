// The game's sound and music calls with the record the trace reads.
#include "sound_calls.h"

#include "sounds.h"

#include <korvex/sound.h>

namespace {

std::vector<const char*> startedSounds;
const char* currentTune = "";

void StartEffect(const int& handle, int playType)
{
    const char* name = SoundFileName(&handle);
    if (name != nullptr) startedSounds.push_back(name);
    StartSound(handle, playType, 1);
}

void PlayTune(const char* file, int playType)
{
    currentTune = file;
    PlayBackgroundMusic(file, playType);
}

} // namespace

void PlayEffect(const int& handle) { StartEffect(handle, kPlayBackground); }

void PlayLoopingEffect(const int& handle) { StartEffect(handle, kPlayLoop); }

void StopEffect(const int& handle) { StopSound(handle); }

void PlayTuneOnce(const char* file) { PlayTune(file, kPlayBackground); }

void PlayLoopingTune(const char* file) { PlayTune(file, kPlayLoop); }

void StopTune()
{
    currentTune = "";
    StopBackgroundMusic();
}

const std::vector<const char*>& StartedSounds() { return startedSounds; }

void ClearStartedSounds() { startedSounds.clear(); }

const char* CurrentTune() { return currentTune; }
