// Sound effects a game loads from files and plays: load into a handle, start, stop,
// ask whether it plays, delete; background music; and where the mixed output goes.
// Every operation returns -1 on failure, and while the sound system is not running
// (no audio device) every one fails that way, except those said to work before
// start-up.
#pragma once

#include <cstdint>
#include <string>

// Play types of StartSound.
constexpr int kPlayAndWait = 0;   // returns when the sound has ended
constexpr int kPlayBackground = 1;
constexpr int kPlayLoop = 3;

// Loads a WAV, Ogg Vorbis or MP3 file into a new handle with up to 10 buffers (so
// that many starts overlap); `sharedStreamHandle` is -1.
int LoadSoundFile(const char* path, int bufferCount, int sharedStreamHandle);
// The same from a file image in memory, which the caller still owns.
int LoadSoundFromImage(const void* image, int size, int bufferCount, int sharedStreamHandle);
// `fromTop` 1 starts at the beginning, 0 continues from where the sound is.
int StartSound(int handle, int playType, int fromTop);
int StopSound(int handle);
// 1 while any buffer of the sound plays, else 0.
int IsSoundPlaying(int handle);
int DeleteSound(int handle);
int DeleteAllSounds();
// 0: decode whole sounds at load; 2: keep the file image and decode while playing;
// 3: keep the file open and decode from it while playing.
int SetSoundCreateMode(int mode);

// Background music: one piece at a time, given by file name: a MIDI file plays through
// the synthesiser, any other sound file as a stream sound. Play types as StartSound's
// (0 waits until the piece ends or the window closes).
int PlayBackgroundMusic(const char* path, int playType);
int StopBackgroundMusic();
// 1 while the music plays, 0 otherwise.
int IsBackgroundMusicPlaying();

// Sound output pulled by the program instead of played on an audio device, for
// headless runs and for rendering a game's audio to a file frame-exactly. Works before
// start-up only: 1 makes start-up open no device, so nothing sounds unless pulled; 0
// (the default) plays on the device. The play type that waits (0) waits for frames
// only a pull makes, so in this mode it returns once another thread has pulled them.
int SetSoundOutputPulled(int pulled);
// In pulled mode: mixes the next `frameCount` frames of every playing sound and the
// background music (MIDI included) into `stereoFrames`: left and right signed 16-bit
// samples per frame at SoundOutputSampleRate. Sounds play at full volume, so a 16-bit
// sound at that rate comes out sample for sample (a mono one on both sides); what
// overlaps is summed, and a limiter keeps the sum under full scale (see the README).
// -1 when the output is not pulled or the arguments are bad.
int PullSoundOutput(int16_t* stereoFrames, int frameCount);
// Frames per second of the mixed output (44100 when pulled).
int SoundOutputSampleRate();

// Receives each block of mixed output as the device or a pull gets it. Called on the
// audio thread (in pulled mode, on the thread calling PullSoundOutput) while the mix
// waits: it must return quickly and call no engine operation. One observer: setting
// another replaces it, null removes it, and on return the old one is not running and
// never runs again. Shut-down removes it.
using SoundOutputObserver = void (*)(void* userData, const int16_t* stereoFrames, int frameCount);
int SetSoundOutputObserver(SoundOutputObserver observer, void* userData);

// The player's volumes, 0 (silent) .. 100 (full, the default), for the effects (every
// sound started with StartSound) and for the background music (MIDI or stream). At
// 100 a sound plays exactly as loaded. Work before start-up and are kept across it.
int SetEffectsVolume(int percent);
int SetMusicVolume(int percent);

// The SoundFont MIDI music plays through (the file KORVEX_SOUNDFONT names, else the
// system's General MIDI SoundFont), or "" when there is none; works before start-up.
std::string SoundFontPath();
