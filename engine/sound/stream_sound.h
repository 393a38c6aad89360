// Stream sounds: a decoder kept open over the sound's source fills a one-second
// ring buffer while it plays. All of these run under the sound lock.
#pragma once

#include "core/handle_table.h"
#include "core/byte_source.h"
#include "sound/sound_state.h"

// Attaches a source to a new handle and makes its ring. `kind` 2 copies the source
// into memory (the caller may close it afterwards); 3 reads it directly and the
// stream closes it when deleted. 0 or -1.
int AddSreamSound(const ByteSource& source, Handle handle, int kind);
// Makes the handle a stream sound over a file (mode 2 or 3) or a file image in memory.
int AddStreamSoundFromFile(const char* path, Handle handle, int mode);
int AddStreamSoundFromImage(const void* image, int size, Handle handle);
void PrepareStream(Handle handle);
void RefillStream(Handle handle);
int StartStream(Handle handle, int playType, int fromTop);
int StopStream(Handle handle);
int IsStreamPlaying(Handle handle);
// Stops the stream and releases its source and decoder (the ring goes with the handle).
void CloseStream(Handle handle);
// The stream's length in frames (0 when its decoder cannot tell), the frames played so
// far (from the data's start, after a loop's wrap from its start again), and a move of
// the play position to `frame`, playing or not.
long long StreamFrameCount(const SoundData& data);
long long StreamPlayedFrames(SoundData& data);
void SeekStream(Handle handle, long long frame);
