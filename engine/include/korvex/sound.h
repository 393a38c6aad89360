/// @file
/// @brief Sound effects, background music and where the mixed output goes.
///
/// Sound effects a game loads from files and plays: load into a handle, start, stop,
/// ask whether it plays, delete; a sound's volume, pan, frequency, pause and play
/// position; background music with its own pause, volume and position; and where the
/// mixed output goes.
///
/// Sound handles stay valid until DeleteSound, DeleteAllSounds or EngineShutdown.
/// Every operation returns -1 on failure, and while the sound system is not running
/// (before start-up, or on a machine without an audio system, where the engine runs
/// silently) every one fails that way, except those said to work before start-up. A
/// machine whose audio device is missing or lost runs sound silently (see "The audio
/// device" below).
/// A failing call leaves the reason in GetLastErrorText (`<korvex/core.h>`), such as
/// "StartSound: invalid sound handle 12" or "SetSoundVolume: volume 300 out of range
/// 0..255"; the text is the calling thread's.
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

/// What GetSoundPan returns on failure, outside the pans -255..255.
constexpr int kSoundPanError = -256;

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

/// Starts a sound at a volume and pan: SetSoundVolume and SetSoundPan, then StartSound.
/// Both stay set for the sound's later starts.
/// @param handle A sound handle.
/// @param playType kPlayAndWait, kPlayBackground or kPlayLoop.
/// @param fromTop 1 starts at the beginning; 0 goes on from where the sound stopped.
/// @param volume 0 (silent) .. 255 (as loaded), as SetSoundVolume.
/// @param pan -255 (left only) .. 0 (centre) .. 255 (right only), as SetSoundPan.
/// @return 0; -1 for an invalid handle or a volume or pan out of range (then nothing
///         is set and nothing starts).
int StartSound(int handle, int playType, int fromTop, int volume, int pan);

/// @}

/// @name Volume, pan and frequency of a sound
/// Each applies at once to every buffer of the sound, playing or not (a stream's
/// too), and to every later start. A new sound plays at 255, centred, at its file's
/// own rate. The player's SetEffectsVolume (or SetMusicVolume for a stream sound
/// playing as background music, and for a sound SetSoundVolumeGroup puts in
/// kSoundGroupMusic) scales on top.
/// @{

/// Sets the volume of a sound. The level follows the square of `volume` / 255, the
/// curve of the player's volumes: the buffers are attenuated by round(4000 x
/// log10(volume / 255)) hundredths of a decibel, so 128 plays at about a quarter of the
/// amplitude (-11.97 dB), 64 at a sixteenth (-24.01 dB), 1 at -96.26 dB, 0 not at all.
/// At 255 a sound's samples come out exactly as loaded.
/// @param handle A sound handle.
/// @param volume 0 (silent) .. 255 (as loaded).
/// @return 0; -1 for an invalid handle or a volume out of range.
int SetSoundVolume(int handle, int volume);

/// @return The volume last set with SetSoundVolume, 0..255 (255 when never set); -1
///         for an invalid handle.
int GetSoundVolume(int handle);

/// Sets where a sound sits between the speakers. The near side plays as loaded; the
/// far side plays as at volume 255 - |pan| (see SetSoundVolume), so at -255 or 255 it
/// is silent and at +-128 it is about 12 dB down.
/// @param handle A sound handle.
/// @param pan -255 (left only) .. 0 (centre, both sides as loaded) .. 255 (right only).
/// @return 0; -1 for an invalid handle or a pan out of range.
int SetSoundPan(int handle, int pan);

/// @return The pan last set with SetSoundPan, -255..255 (0 when never set);
///         kSoundPanError for an invalid handle.
int GetSoundPan(int handle);

/// Sets the rate a sound's samples are played at: twice the file's rate plays it an
/// octave higher in half the time, half the rate an octave lower in twice the time
/// (the samples between are interpolated linearly).
/// @param handle A sound handle.
/// @param frequency Samples per second, 100..200000; 0 or -1 for the file's own rate.
/// @return 0; -1 for an invalid handle or a frequency out of range.
int SetSoundFrequency(int handle, int frequency);

/// @return The rate the sound plays at in samples per second (the file's own rate
///         unless SetSoundFrequency set another); -1 for an invalid handle.
int GetSoundFrequency(int handle);

/// @}

/// @name Pause and play position of a sound
/// The position is that of the buffer started last (the one a StartSound with
/// fromTop 0 goes on from), in sample frames of the sound's file or in milliseconds
/// of its own rate (whatever SetSoundFrequency set); for a stream sound, that of its
/// decoded data.
/// @{

/// Holds every buffer of the sound that plays where it is. IsSoundPlaying then returns
/// 0; StartSound or StopSound forget the pause.
/// @param handle A sound handle.
/// @return 0; -1 for an invalid handle or a sound that does not play.
int PauseSound(int handle);

/// Plays the buffers PauseSound held on from the very sample they stopped at, looping
/// as before.
/// @param handle A sound handle.
/// @return 0; -1 for an invalid handle or a sound that is not paused.
int ResumeSound(int handle);

/// @return The play position in sample frames from the sound's start (0 once a sound
///         played once has ended); -1 for an invalid handle.
int GetSoundPosition(int handle);

/// Moves the play position: a playing sound plays on from there at once, a stopped or
/// paused one goes on from there at its next StartSound with fromTop 0 or ResumeSound.
/// @param handle A sound handle.
/// @param frame 0 .. the sound's length in frames - 1.
/// @return 0; -1 for an invalid handle or a frame out of range.
int SetSoundPosition(int handle, int frame);

/// @return GetSoundPosition in milliseconds of the sound's own rate (rounded down);
///         -1 for an invalid handle.
int GetSoundPositionMilliseconds(int handle);

/// SetSoundPosition in milliseconds of the sound's own rate.
/// @param handle A sound handle.
/// @param milliseconds 0 .. the sound's length in milliseconds (its last frame).
/// @return 0; -1 for an invalid handle or a time out of range.
int SetSoundPositionMilliseconds(int handle, int milliseconds);

/// @}

/// @name Sound creation
/// @{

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

/// @return 1 while the music plays, 0 otherwise (also while it is paused).
int IsBackgroundMusicPlaying();

/// Holds the music where it is. A MIDI piece stops being rendered, so every note it
/// sounds goes on from the very sample when it resumes.
/// @return 0; -1 when no music plays (or it is paused already).
int PauseBackgroundMusic();

/// Lets paused music go on from where PauseBackgroundMusic held it.
/// @return 0; -1 when no music is paused.
int ResumeBackgroundMusic();

/// Sets the volume of the piece now playing, on the curve of SetSoundVolume; it is
/// multiplied with the player's SetMusicVolume, which stays as it is. Every
/// PlayBackgroundMusic starts its piece at 255.
/// @param volume 0 (silent) .. 255 (as the piece plays by itself).
/// @return 0; -1 when no music plays or is paused, or for a volume out of range.
int SetBackgroundMusicVolume(int volume);

/// @return The piece's volume, 0..255; -1 when no music plays or is paused.
int GetBackgroundMusicVolume();

/// @return Milliseconds from the start of the piece (of the current pass of a looping
///         one); -1 when no music plays or is paused.
int GetBackgroundMusicPosition();

/// Moves the music to a time in the piece, playing or paused. A MIDI piece is moved
/// to the tick its tempo map puts at that time: every sounding note is cut (a note
/// held across that time is not struck again, the next note-on plays), the programs,
/// controllers, pitch bends and other non-note events before it are sent again so the
/// instruments are as they would be there, and the notes from there on play. A stream
/// piece goes on from that sample.
/// @param milliseconds 0 .. the piece's length.
/// @return 0; -1 when no music plays or is paused (or a MIDI piece played once has
///         ended), or for a time out of range.
int SetBackgroundMusicPosition(int milliseconds);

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

/// @name The audio device
/// Without an audio device a game plays on silently. When no device can be opened at
/// start-up, or the system removes the one playing (headphones unplugged, a sound
/// server gone), sound keeps running: every sound and music call works and returns
/// what it would with a device, and sounds advance and end in time as if heard (a
/// sound played once ends when it would have, a loop keeps looping, a stream and the
/// MIDI music keep their places). Meanwhile the default device is opened again every
/// three seconds, and at once when the system reports a new output device, and what
/// plays goes on there from where it has got to. Each fall into silence logs one
/// line, "no audio device: <reason>; playing on silently", and a device's return
/// "audio device back: the sound plays again". A machine with no audio system at
/// all (no driver to start) runs without the sound system, whose every call then
/// fails; that too is logged once.
/// @{

constexpr int kSoundDevicePlaying = 0; ///< a device plays the sound (also before start-up, and when the output is pulled)
constexpr int kSoundDeviceSilent = 1;  ///< no device plays it: sound runs on silently and a device is tried again
constexpr int kSoundDeviceMissing = 2; ///< start-up found no audio system: the sound system does not run

/// Where the sound goes now. Any thread; works before and after start-up.
/// @return kSoundDevicePlaying, kSoundDeviceSilent or kSoundDeviceMissing.
int GetSoundDeviceState();

/// Why the sound last fell silent or found no audio system, in the audio system's own
/// words (such as "No such device") or "the audio device was removed". It stays when
/// a device plays again, so a program that learns of a loss late still tells why.
/// Any thread.
/// @return The reason; "" when the sound has not fallen silent since start-up.
std::string SoundDeviceFault();

/// How many times since start-up the sound fell silent or found no audio system (a
/// start-up without a device counts once). A program that keeps the count it last
/// saw tells the player of each loss once. Any thread.
/// @return 0 or more; 0 before start-up.
int SoundDeviceFaultCount();

/// @}

/// @name Volumes and the MIDI synthesiser
/// @{

/// The player's volume of the effects (every sound started with StartSound): 0
/// silent .. 100 full (the default), where a sound plays exactly as loaded. A sound
/// SetSoundVolumeGroup puts in kSoundGroupMusic follows SetMusicVolume instead. Works
/// before start-up and is kept across it.
/// @param percent 0..100.
/// @return 0; -1 for a value out of range.
int SetEffectsVolume(int percent);

/// The player's volume of the background music (MIDI or stream), as SetEffectsVolume.
/// It also scales the sounds in kSoundGroupMusic (see SetSoundVolumeGroup).
/// @param percent 0..100.
/// @return 0; -1 for a value out of range.
int SetMusicVolume(int percent);

constexpr int kSoundGroupEffects = 0; ///< the sound plays at SetEffectsVolume (every sound's default)
constexpr int kSoundGroupMusic = 1;   ///< the sound plays at SetMusicVolume, as the background music

/// Chooses which of the player's volumes a sound plays at: a tune a game loads and
/// starts as a sound of its own (with StartSound) takes kSoundGroupMusic, so the music
/// volume governs it and the effects volume leaves it alone. Applies at once to every
/// buffer of the sound, playing or not (a stream's too), and to every later start;
/// the sound's own volume, pan and frequency stay as they are. After start-up, like
/// every call on a sound handle; any thread.
/// @param handle A sound handle.
/// @param group kSoundGroupEffects or kSoundGroupMusic.
/// @return 0; -1 for an invalid handle or another group (then nothing changes).
int SetSoundVolumeGroup(int handle, int group);

/// Asks for the synthesiser MIDI music plays through to be made, with its SoundFont
/// loaded, on a worker thread as soon as sound runs (at once when it runs already,
/// otherwise during start-up), so that the first MIDI piece starts without that wait.
/// Without it the synthesiser is made when the first piece is played. Nothing else
/// changes: a missing SoundFont is reported when a piece is played, as always.
/// @return 0.
int PrepareMusicSynthesizer();

/// The SoundFont MIDI music plays through: the file the environment variable
/// KORVEX_SOUNDFONT names, else the system's General MIDI SoundFont. When
/// KORVEX_SOUNDFONT names a file that cannot be read or is no SoundFont, the system's
/// is used, and the first MIDI piece (or PrepareMusicSynthesizer) says so in the log
/// and the error text. Works before start-up.
/// @return Its path, or "" when there is none.
std::string SoundFontPath();

/// @}
