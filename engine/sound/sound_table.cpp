// The sound handle table: new records and their release.
#include "sound/sound_state.h"

#include "core/log.h"

SoundSystem& Sound()
{
    static SoundSystem system;
    return system;
}

SoundData* FindSound(Handle handle)
{
    SoundSystem& sound = Sound();
    return sound.running ? sound.table.Lookup(handle) : nullptr;
}

Handle AddSoundData()
{
    SoundSystem& sound = Sound();
    std::lock_guard guard(sound.lock);
    if (sound.table.usedCount() == sound.table.capacity()) return LogWrite("サウンドの数が許容量を越えました\n");
    const Handle handle = sound.table.Allocate();
    if (handle == -1) return LogWrite("メモリ領域の確保に失敗しました in AddSoundData");
    return handle;
}

void FreeSoundData(Handle handle)
{
    SoundSystem& sound = Sound();
    std::lock_guard guard(sound.lock);
    SoundData* data = sound.table.Lookup(handle);
    if (data == nullptr) return;
    for (int i = 0; i < data->bufferCount; ++i) {
        if (data->buffers[i].valid) PlatformMixerReleaseBuffer(data->buffers[i].buffer);
    }
    sound.table.Free(handle);
}
