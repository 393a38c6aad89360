// The SDL audio device as its two files share it: audio_device_sdl.cpp starts and
// stops the audio system and opens devices; audio_watch_sdl.cpp holds the open device
// while the mixer runs, follows its removal and return, and keeps the mix moving
// while none plays.
#pragma once

#include <SDL.h>

#include <string>

// Opens the chosen output device (PlatformMixerUseDevice) at the mixer's rate, paused,
// its callback pulling the mix. With `rateMayChange` the device's own rate is taken
// into the mixer; otherwise SDL converts to the device. 0 on failure, with SDL's
// words in `error`.
SDL_AudioDeviceID SdlOpenAudioDevice(bool rateMayChange, std::string* error);

// From start to stop of the mixer on a device: `playing` is the device opened at
// start and already playing, or 0 when none opened (`error` says why), and the
// mix goes on silently until one does. The stop closes whichever device plays then.
void SdlStartAudioWatch(SDL_AudioDeviceID playing, const std::string& error);
void SdlStopAudioWatch();
// Back to a device playing and no silence counted, for a new start.
void SdlClearAudioWatch();
// A start that found no audio system: PlatformMixerOutput says so, with `error`.
void SdlReportNoAudioSystem(const std::string& error);
