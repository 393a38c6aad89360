// The sound system's record and its only writer: running or not, the creation mode,
// the stream list, and the handle table with its new records and
// their release.
#include "sound/sound_state.h"
#include "sound/sound_subsystem.h"
#include <korvex/sound.h>

#include "core/last_error.h"
#include "core/log.h"

#include <algorithm>

namespace {

// A function-local static, created on first use; Sound() exposes the same object read-only.
SoundSystem& System()
{
    static SoundSystem system;
    return system;
}

} // namespace

const SoundSystem& Sound() { return System(); }

void OpenSoundSystem()
{
    SoundSystem& sound = System();
    sound.running = true;
    // Each start-up resets the creation mode to kSoundDecodeWhole.
    sound.SoundCreateMode = kSoundDecodeWhole;
    sound.streams.clear();
}

void CloseSoundSystem() { System().running = false; }

int SetSoundCreateMode(int mode)
{
    // This takes no lock. Mode 1 is stored as kSoundDecodeWhole, while 0, 2 and 3 are stored as
    // given.
    if (mode < 0 || mode > 3) return SetLastErrorText("SetSoundCreateMode: mode %d out of range 0..3", mode);
    System().SoundCreateMode = mode == 1 ? kSoundDecodeWhole : mode;
    return 0;
}

void ListStreamSound(Handle handle) { System().streams.push_back(handle); }

// Removes every occurrence of the handle from the stream list.
void UnlistStreamSound(Handle handle) { std::erase(System().streams, handle); }

void ForEachSound(void (*action)(Handle handle)) { System().table.ForEach(action); }

SoundData* FindSound(Handle handle)
{
    const SoundSystem& sound = Sound();
    // While the system is stopped, every lookup fails, even for handles still in the table.
    return sound.running ? sound.table.Lookup(handle) : nullptr;
}

SoundData* FindSoundFor(const char* call, Handle handle)
{
    SoundData* data = FindSound(handle);
    if (data != nullptr) return data;
    // The error text tells a stopped system apart from a bad handle, so the caller learns which
    // case applied.
    if (!Sound().running) SetLastErrorText("%s: the sound system is not running", call);
    else SetLastErrorText("%s: invalid sound handle %d", call, handle);
    return nullptr;
}

Handle AddSoundDataAt(Handle handle)
{
    SoundSystem& sound = System();
    std::lock_guard guard(sound.lock);
    return sound.table.AllocateAt(handle);
}

Handle AddSoundData()
{
    SoundSystem& sound = System();
    std::lock_guard guard(sound.lock);
    // The full table is detected and logged before Allocate is tried. The result of the log call
    // is returned as the handle.
    if (sound.table.usedCount() == sound.table.capacity()) return LogWrite("サウンドの数が許容量を越えました\n");
    const Handle handle = sound.table.Allocate();
    if (handle == -1) return LogWrite("メモリ領域の確保に失敗しました in AddSoundData");
    return handle;
}

void FreeSoundData(Handle handle)
{
    SoundSystem& sound = System();
    std::lock_guard guard(sound.lock);
    SoundData* data = sound.table.Lookup(handle);
    if (data == nullptr) return;
    for (int i = 0; i < data->bufferCount; ++i) {
        // Only buffers marked valid are released; the stream ring is marked valid when it is made.
        if (data->buffers[i].valid) PlatformMixerReleaseBuffer(data->buffers[i].buffer);
    }
    sound.table.Free(handle);
}
