// The sound system's state: the handle table of SoundData records, the sound lock,
// the creation mode and the stream-sound list. sound_table.cpp alone
// writes it, through the operations below; everyone else reads it through Sound().
#pragma once

#include "core/handle_table.h"
#include "platform/platform_mixer.h"
#include "sound/pcm_decoder.h"

#include <mutex>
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
    int volumeCut;     // steps under 255 of the volume a game set (0: as loaded)
    int panLevel;      // -255..255, as a game set it
    int pausedBuffers; // bit i: buffer i was playing when PauseSound held it
    MixerGroup group;  // the player's volume it plays at (effects unless set otherwise)
};

struct SoundSystem {
    mutable std::recursive_mutex lock; // held by every call that touches the sounds
    bool running = false;
    int SoundCreateMode = 0;
    HandleTable<SoundData> table{kHandleSound, kSoundTableSize};
    std::vector<Handle> streams; // the stream-sound list, in creation order
};

const SoundSystem& Sound();
// Start-up: the system runs, with the creation mode and the stream list back at their
// defaults. Shut-down: it stops.
void OpenSoundSystem();
void CloseSoundSystem();
// Adds a stream sound to the refill list, or takes it off.
void ListStreamSound(Handle handle);
void UnlistStreamSound(Handle handle);
// Runs `action` on every sound handle (the action may delete the sound).
void ForEachSound(void (*action)(Handle handle));

// The record of a valid sound handle while the system runs, else null.
SoundData* FindSound(Handle handle);
// FindSound for the public call `call`: on null the thread's error text says why (the
// system is not running, or the handle is invalid).
SoundData* FindSoundFor(const char* call, Handle handle);
// A new, empty sound handle, or -1 (logged when the table is full).
Handle AddSoundData();
// A new, empty record under a handle just freed (-1 when it is taken or malformed).
Handle AddSoundDataAt(Handle handle);
// Releases a sound's buffers and frees its record (the sound is stopped already).
void FreeSoundData(Handle handle);
