/// @file
/// @brief Sound effects, background music and where the mixed output goes.
///
/// Sound effects a game loads from files and plays: load into a handle, start, stop,
/// ask whether it plays, delete; background music; and where the mixed output goes.
///
/// Sound handles stay valid until DeleteSound, DeleteAllSounds or EngineShutdown.
/// Every operation returns -1 on failure, and while the sound system is not running
/// (before start-up, or on a machine without an audio device, where the engine runs
/// silently) every one fails that way, except those said to work before start-up.
/// GetLastErrorText() (core.h) gives the reason of a failure.
#pragma once

#include <cstdint>
#include <string>

/// @name Play types
/// How StartSound and PlayBackgroundMusic play.
/// @{
constexpr int kPlayAndWait = 0;    ///< returns when the sound has ended (messages are pumped meanwhile)
constexpr int kPlayBackground = 1; ///< returns at once; the sound plays once
constexpr int kPlayLoop = 3;       ///< returns at once; the sound repeats until stopped
/// @}

/// @name Sound creation modes
/// What SetSoundCreateMode makes LoadSoundFile keep.
/// @{
constexpr int kSoundDecodeWhole = 0;     ///< the whole sound decoded at load (the default)
constexpr int kSoundStreamFromImage = 2; ///< the file image kept in memory, decoded while playing
constexpr int kSoundStreamFromFile = 3;  ///< the file kept open, decoded from it while playing
/// @}

/// @name Sound effects
/// @{

/// Loads a WAV (PCM or compressed), Ogg Vorbis or MP3 file into a new sound, read
/// through the program's archives when there are any. A sound longer than three
/// minutes, or any sound under a streaming creation mode, is decoded while it plays.
/// @param path The file, "\\" or "/" separated, relative to the working directory.
/// @param bufferCount How many starts of the sound may overlap, 1..10 (more is taken
///        as 10); each StartSound takes the next buffer.
/// @param sharedStreamHandle Pass -1.
/// @return A sound handle; -1 when the file is missing, cannot be read or is no sound
///         the engine decodes (the log gives the path and the reason).
int LoadSoundFile(const char* path, int bufferCount, int sharedStreamHandle);

/// Names a sound file the program will load soon, so that the engine reads it now and
/// decodes it on a worker thread; the next LoadSoundFile of the very same path string
/// then only makes the sound's buffers. Called before EngineStartup, the file is read
/// and decoded during start-up, while the window and the device are made. Preparing
/// changes nothing a load returns or logs: a file that cannot be read or decoded, or
/// one loaded under another creation mode or decoder mask, is simply loaded as if it
/// had not been prepared. A prepared file never loaded is freed at EngineShutdown.
/// @param path The file, as LoadSoundFile will be given it.
/// @return 0; -1 for a null path.
int PrepareSoundFile(const char* path);

/// LoadSoundFile from a file's bytes in memory.
/// @param image The file's `size` bytes; the caller keeps them and may free them on
///        return.
/// @param size Bytes at `image`.
/// @param bufferCount 1..10; more fails.
/// @param sharedStreamHandle Pass -1.
/// @return A sound handle, or -1.
int LoadSoundFromImage(const void* image, int size, int bufferCount, int sharedStreamHandle);

/// Starts a sound.
/// @param handle A sound handle.
/// @param playType kPlayAndWait, kPlayBackground or kPlayLoop.
/// @param fromTop 1 starts at the beginning; 0 goes on from where the sound stopped.
/// @return 0; -1 for an invalid handle.
int StartSound(int handle, int playType, int fromTop);

/// Stops every buffer of a sound.
/// @return 0; -1 for an invalid handle.
int StopSound(int handle);

/// @return 1 while any buffer of the sound plays, 0 when none does, -1 for an invalid
///         handle.
int IsSoundPlaying(int handle);

/// Stops and deletes a sound; its handle is invalid afterwards.
/// @return 0; -1 for an invalid handle.
int DeleteSound(int handle);

/// Stops and deletes every sound.
/// @return 0; -1 while the sound system is not running.
int DeleteAllSounds();

/// Chooses what LoadSoundFile keeps of the sounds loaded afterwards. Start-up sets
/// kSoundDecodeWhole, so call it after start-up.
/// @param mode kSoundDecodeWhole (1 means the same), kSoundStreamFromImage or
///        kSoundStreamFromFile.
/// @return 0; -1 for another value.
int SetSoundCreateMode(int mode);

/// @}

/// @name Background music
/// One piece at a time, given by file name: a MIDI file plays through the
/// synthesiser (a General MIDI SoundFont, see SoundFontPath), any other sound file as
/// a stream sound.
/// @{

/// Stops the music that plays and starts another piece.
/// @param path A MIDI, WAV, Ogg Vorbis or MP3 file, read through the archives.
/// @param playType As StartSound's: kPlayAndWait returns when the piece ends or the
///        window closes; kPlayLoop repeats it without a gap.
/// @return 0; -1 when the file cannot be loaded or played (logged). Without a
///         SoundFont a MIDI piece does not play.
int PlayBackgroundMusic(const char* path, int playType);

/// Stops and forgets the music.
/// @return 0, also when none plays.
int StopBackgroundMusic();

/// @return 1 while the music plays, 0 otherwise.
int IsBackgroundMusicPlaying();

/// Names a music file the program will play, so that the engine reads it on a worker
/// thread now (during start-up when called before EngineStartup) and keeps its bytes:
/// every later PlayBackgroundMusic of the very same path string then starts the piece
/// without opening the file. Nothing a play returns or logs changes; a file that cannot
/// be read is simply played as if it had not been named. The bytes are kept until
/// EngineShutdown, so a file changed on disk meanwhile plays as it was read.
/// @param path The file, as PlayBackgroundMusic will be given it.
/// @return 0; -1 for a null path.
int PrepareMusicFile(const char* path);

/// @}

/// @name Where the mixed output goes
/// @{

/// Sound output pulled by the program instead of played on an audio device, for
/// headless runs and for rendering a game's audio to a file frame-exactly. Works before
/// start-up only. The play type that waits (kPlayAndWait) waits for frames only a pull
/// makes, so in this mode it returns once another thread has pulled them.
/// @param pulled 1 makes start-up open no device, so nothing sounds unless pulled; 0
///        (the default) plays on the device.
/// @return 0; -1 after start-up.
int SetSoundOutputPulled(int pulled);
/// In pulled mode: mixes the next `frameCount` frames of every playing sound and the
/// background music (MIDI included). Sounds play at full volume, so a 16-bit sound at
/// the output's rate comes out sample for sample (a mono one on both sides); what
/// overlaps is summed, and a limiter keeps the sum under full scale. Any thread.
/// @param stereoFrames Receives `frameCount` frames, each a left and a right signed
///        16-bit sample, at SoundOutputSampleRate.
/// @param frameCount 0 or more.
/// @return 0; -1 when the output is not pulled or the arguments are bad.
int PullSoundOutput(int16_t* stereoFrames, int frameCount);

/// @return Frames per second of the mixed output (44100 when pulled); -1 while the
///         sound system is not running.
int SoundOutputSampleRate();

/// Receives each block of mixed output as the device or a pull gets it. Called on the
/// audio thread (in pulled mode, on the thread calling PullSoundOutput) while the mix
/// waits: it must return quickly and call no engine operation.
/// @param userData What SetSoundOutputObserver was given.
/// @param stereoFrames `frameCount` frames of left and right 16-bit samples, valid
///        during the call only.
using SoundOutputObserver = void (*)(void* userData, const int16_t* stereoFrames, int frameCount);

/// Sets the one observer of the mixed output: setting another replaces it, null
/// removes it, and on return the old one is not running and never runs again.
/// Shut-down removes it.
/// @return 0; -1 while the sound system is not running.
int SetSoundOutputObserver(SoundOutputObserver observer, void* userData);

/// @}

/// @name Volumes and the MIDI synthesiser
/// @{

/// The player's volume of the effects (every sound started with StartSound): 0
/// silent .. 100 full (the default), where a sound plays exactly as loaded. Works
/// before start-up and is kept across it.
/// @param percent 0..100.
/// @return 0; -1 for a value out of range.
int SetEffectsVolume(int percent);

/// The player's volume of the background music (MIDI or stream), as SetEffectsVolume.
/// @param percent 0..100.
/// @return 0; -1 for a value out of range.
int SetMusicVolume(int percent);

/// Asks for the synthesiser MIDI music plays through to be made, with its SoundFont
/// loaded, on a worker thread as soon as sound runs (at once when it runs already,
/// otherwise during start-up), so that the first MIDI piece starts without that wait.
/// Without it the synthesiser is made when the first piece is played. Nothing else
/// changes: a missing SoundFont is reported when a piece is played, as always.
/// @return 0.
int PrepareMusicSynthesizer();

/// The SoundFont MIDI music plays through: the file the environment variable
/// KORVEX_SOUNDFONT names, else the system's General MIDI SoundFont. Works before
/// start-up.
/// @return Its path, or "" when there is none.
std::string SoundFontPath();

/// @}
