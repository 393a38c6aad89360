// The sound system's state: the handle table of SoundData records, the sound lock,
// the creation mode and decoder mask, the stream-sound list and the refill thread.
#pragma once

#include "core/handle_table.h"
#include "platform/platform_mixer.h"
#include "sound/pcm_decoder.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

constexpr int kMaxSoundBuffers = 10;
constexpr int kSoundTableSize = 32768;

struct SoundBuffer {
    int valid;
    MixerBuffer* buffer;
};

// Where a stream sound's data comes from.
struct StreamEntry {
    int sourceKind;          // 2: a copy in memory; 3: the caller's source read directly
    TrackedBlock memoryBlock;
    long long memorySize;
    ByteSource byteSource;
    PcmDecoder decoder;
};

// The ring-buffer bookkeeping of a stream sound (positions are byte offsets in the ring).
struct StreamState {
    int playType;
    int ringSize;
    int writePosition;       // kNothingWritten after a preparation
    int windowStart;
    StreamEntry entry;
    int closesSource;
    int entryCount;
    long long bytesIntoEntry;
    long long playedBytes;
    int lastCursor;
    bool prepared;
    bool endWritten;
    bool wrapPending;
    bool lastEntryDone;
    long long bytesAtWrap;
    int endPosition;
    int cursorAtEnd;
    int wrapPosition;
    TrackedBlock scratch;    // decoded PCM on its way into the ring
};

struct SoundData {
    int checkCode;
    SoundBuffer buffers[kMaxSoundBuffers];
    PcmFormat format;
    int streamFlag;
    StreamState stream;
    int pcmSize;
    int duplicateFlags[kMaxSoundBuffers];
    int bufferCount;
    int currentBuffer;
    int volume;
    int pan;
    int frequency;
};

struct SoundSystem {
    std::recursive_mutex lock;
    bool running = false;
    int SoundCreateMode = 0;
    int DecoderMask = 0;
    HandleTable<SoundData> table{kHandleSound, kSoundTableSize};
    std::vector<Handle> streams; // the stream-sound list, in creation order
    std::thread refillThread;
    std::atomic<int> refillStopState{0}; // 0 running, 1 stop requested, 2 stopped
    MixerBuffer* silentBuffer = nullptr;
};

SoundSystem& Sound();

// The record of a valid sound handle while the system runs, else null.
SoundData* FindSound(Handle handle);
// A new, empty sound handle, or -1 (logged when the table is full).
Handle AddSoundData();
// Releases a sound's buffers and frees its record (the sound is stopped already).
void FreeSoundData(Handle handle);
