// The sound device: one output device plays the sum of a software mixer's buffers.
// A buffer behaves like a secondary sound buffer of the original platform: a PCM
// format, a byte size, volume, pan and frequency, a play cursor, looping, and
// duplicates that share its PCM. Further sources (a synthesiser) add into the mix.
#pragma once

#include <cstdint>
#include <string>

// Starting the mixer: the device opened, or why it could not be.
enum class MixerStartResult { Started, NoAudioSystem, NoDevice };

// Opens the output device (stereo, signed 16 bits, 44100 Hz or the rate the device
// takes) and starts it. In offline mode no device is opened: only PlatformMixerPull
// advances the mix.
MixerStartResult PlatformMixerStart();
// Stops the device; every buffer must have been released before.
void PlatformMixerStop();
// Before start: run without an output device (tests, rendering to a file).
void PlatformMixerSetOffline(bool offline);
bool PlatformMixerIsOffline();
// The last error the audio system reported, for the log.
const char* PlatformMixerError();
// The output device's name, or "" in offline mode.
const char* PlatformMixerDeviceName();

// Where the mix goes. While no device plays it (none opened at start, or the one
// playing was removed) the mix is made at the device's pace and thrown away, so that
// sounds advance and end in time as if heard; meanwhile the device is opened again
// every few seconds and whenever the system reports a new output device, and the mix
// goes on there from where it has got to. NoAudioSystem: the last start found no
// audio system at all (nothing runs). Offline and before start: Device.
enum class MixerOutput { Device, Silent, NoAudioSystem };
MixerOutput PlatformMixerOutput();
// How many times since start the output fell silent or found no audio system (a
// start without a device counts once), so that each loss can be told once.
int PlatformMixerSilenceCount();
// Why the output last fell silent, in the audio system's words; "" when it has not
// since start. Kept when a device opens again, so a late reader still learns why.
std::string PlatformMixerSilenceReason();
// The output device to open by its audio system's name; null or "" for the default.
// Taken at the next open (start, or an attempt while silent). A name no device has
// makes opening fail as a missing device does, which is how tests make it happen.
void PlatformMixerUseDevice(const char* name);
// For tests: the system's reports that the playing device was removed, and that an
// output device was added, sent as the system sends them (the dummy driver of the
// headless tests never loses its device).
void PlatformMixerReportDeviceRemoved();
void PlatformMixerReportDeviceAdded();

// Pulled on the audio thread after the buffers are mixed; adds into stereo s16 frames
// that hold the sources' sum so far (silence for the first); the music group's gain
// applies to their sum.
using MixerSourceCallback = void (*)(void* userData, int16_t* stereoFrames, int frameCount, int sampleRate);
int PlatformMixerAttachSource(MixerSourceCallback callback, void* userData); // id >= 0, or -1
void PlatformMixerDetachSource(int id); // on return the callback is not running and never runs again
int PlatformMixerSampleRate();
// For tests and offline rendering when no device plays: mix the next frames now.
void PlatformMixerPull(int16_t* stereoFrames, int frameCount);

// Sees each finished block of the mix (buffers and sources), on the thread that made
// it: the audio thread, or the caller of PlatformMixerPull. One observer; null removes
// it, and on return the old one is not running and never runs again. Stopping the
// mixer removes it too.
using MixerObserverCallback = void (*)(void* userData, const int16_t* stereoFrames, int frameCount);
void PlatformMixerSetObserver(MixerObserverCallback callback, void* userData);

// PCM layout of a buffer: 1 or more channels (the first two are heard) of unsigned
// 8-bit or signed 16-, 24- or 32-bit little-endian samples.
struct MixerFormat {
    int channels;
    int samplesPerSecond;
    int bitsPerSample;
    int blockAlign;
};

struct MixerBuffer;

// A stopped buffer of `bytes` bytes of silence; null when the format or size cannot
// be played.
MixerBuffer* PlatformMixerCreateBuffer(const MixerFormat& format, int bytes);
// A buffer sharing `original`'s PCM, with its own cursor and settings.
MixerBuffer* PlatformMixerDuplicateBuffer(const MixerBuffer* original);
// Stops and frees the buffer; its PCM goes when no duplicate uses it any more.
void PlatformMixerReleaseBuffer(MixerBuffer* buffer);
int PlatformMixerBufferBytes(const MixerBuffer* buffer);

// Copies `bytes` bytes into the buffer from `offset` on, wrapping at its end; false
// when the range does not fit the buffer.
bool PlatformMixerWriteBuffer(MixerBuffer* buffer, int offset, const void* data, int bytes);
// The same with one repeated byte value (silence is 128 for 8-bit data, else 0).
bool PlatformMixerFillBuffer(MixerBuffer* buffer, int offset, uint8_t value, int bytes);

// Plays from the play cursor; a buffer that is not looping stops by itself at its
// end and its cursor returns to 0.
void PlatformMixerPlay(MixerBuffer* buffer, bool looping);
// Stops; the cursor stays after the last frame played.
void PlatformMixerStopBuffer(MixerBuffer* buffer);
// Plays a stopped buffer on from its cursor (fraction included), looping as it did.
void PlatformMixerResume(MixerBuffer* buffer);
bool PlatformMixerIsPlaying(const MixerBuffer* buffer);
// The play cursor in bytes from the buffer's start.
int PlatformMixerPlayPosition(const MixerBuffer* buffer);
void PlatformMixerSetPlayPosition(MixerBuffer* buffer, int bytes);

// Volume in hundredths of a decibel, -10000 (silent) .. 0 (full); pan in hundredths
// of a decibel taken off one side, -10000 (left only) .. 10000 (right only);
// frequency 100 .. 200000 Hz, 0 for the data's own rate. False for a value out of range.
bool PlatformMixerSetVolume(MixerBuffer* buffer, int volume);
bool PlatformMixerSetPan(MixerBuffer* buffer, int pan);
bool PlatformMixerSetFrequency(MixerBuffer* buffer, int frequency);

// What a buffer belongs to, for the group volumes: effects (every buffer unless set
// otherwise) or music (the sources always are).
enum class MixerGroup { Effects, Music };
void PlatformMixerSetGroup(MixerBuffer* buffer, MixerGroup group);
// A group's volume, 0 (silent) .. 100 (full, the default, which leaves its samples
// untouched); the gain follows the square of the volume. Kept across start and stop.
void PlatformMixerSetGroupVolume(MixerGroup group, int volume);
// The group's gain as an amplitude factor, 0 .. 1, for music played outside the mixer.
double PlatformMixerGroupGain(MixerGroup group);

// Ring buffers fed while they play: from this call on the cursor advances only over
// bytes made playable, and holds (silent) when it catches up with the writer, so an
// overrun never replays old data. AddPlayable counts bytes just written.
void PlatformMixerSetPlayableBytes(MixerBuffer* buffer, int bytes);
void PlatformMixerAddPlayableBytes(MixerBuffer* buffer, int bytes);
