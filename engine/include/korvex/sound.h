// Sound effects a game loads from files and plays: load into a handle, start, stop,
// ask whether it plays, delete. Every operation returns -1 on failure, and while the
// sound system is not running (no audio device) every one fails that way.
#pragma once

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
