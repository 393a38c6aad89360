// Starting, stopping, polling and deleting sound handles. A static sound's starts
// rotate through its buffers, so the oldest of overlapping starts is cut when more
// overlap than it has buffers; stream sounds are handed to the stream code.
#include "sound/sound_playback.h"
#include "sound/stream_sound.h"

#include <korvex/core.h>
#include "core/last_error.h"
#include "platform/platform_clock.h"

namespace {

// Result of SelectNextBuffer when the next buffer is still playing and the start leaves it alone.
// StartStaticSound treats it as success, though nothing new is started.
constexpr int kBusy = 1;

// Makes the next buffer current and positions it: 0, kBusy when it plays and
// `fromTop` is 0, or -1 when the handle has no buffer.
int SelectNextBuffer(SoundData& data, int fromTop)
{
    if (data.bufferCount <= 0) return -1;
    // The position is read from the buffer that was current before advancing. So any fromTop other
    // than 1 makes the new buffer carry on from where the previous start had reached.
    const int playPosition = PlatformMixerPlayPosition(data.buffers[data.currentBuffer].buffer);
    // The rotation wraps: with bufferCount 3 and currentBuffer 2, (2 + 1) % 3 gives 0, so buffer 0
    // is reused and the sound it plays is cut.
    data.currentBuffer = (data.currentBuffer + 1) % data.bufferCount;
    MixerBuffer* buffer = data.buffers[data.currentBuffer].buffer;
    // With fromTop 0 a buffer that is still playing is kept as it is. Any other fromTop stops it
    // so it can be positioned and started again.
    if (PlatformMixerIsPlaying(buffer)) {
        if (fromTop == 0) return kBusy;
        PlatformMixerStopBuffer(buffer);
    }
    PlatformMixerSetPlayPosition(buffer, fromTop == 1 ? 0 : playPosition);
    // The handle's current volume, pan, frequency and group go onto the buffer before it plays.
    ApplyBufferSettings(data, buffer);
    return 0;
}

int StartStaticSound(Handle handle, int playType, int fromTop)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor("StartSound", handle);
    if (data == nullptr) return -1;
    // A fresh start discards the mask of buffers PauseSound recorded as playing.
    data->pausedBuffers = 0;
    const int selected = SelectNextBuffer(*data, fromTop);
    // On kBusy, currentBuffer stays advanced even though no new buffer starts.
    if (selected == kBusy) return 0;
    if (selected != 0) return SetLastErrorText("StartSound: sound handle %d has no buffer to play", handle);
    // Only kPlayLoop loops; every other play type plays the buffer once.
    PlatformMixerPlay(data->buffers[data->currentBuffer].buffer, playType == kPlayLoop);
    return 0;
}

bool IsStream(Handle handle)
{
    // The lock is held only for the check. StartStream or StartStaticSound then takes the
    // recursive lock again itself.
    std::lock_guard guard(Sound().lock);
    const SoundData* data = FindSound(handle);
    return data != nullptr && data->streamFlag;
}

} // namespace

void ApplyBufferSettings(const SoundData& data, MixerBuffer* buffer)
{
    // The same four settings are applied here by every start and by every setter in
    // sound_settings.cpp.
    PlatformMixerSetVolume(buffer, data.volume);
    PlatformMixerSetPan(buffer, data.pan);
    PlatformMixerSetFrequency(buffer, data.frequency);
    PlatformMixerSetGroup(buffer, data.group);
}

// Polls once per millisecond. The wait ends when PumpMessages returns nonzero, or when
// IsSoundPlaying returns anything but 1, including -1 once the handle is gone.
void WaitForSoundEnd(Handle handle)
{
    while (PumpMessages() == 0 && IsSoundPlaying(handle) == 1) PlatformSleepMilliseconds(1);
}

int StartSound(int handle, int playType, int fromTop)
{
    // Stream sounds pass every play type, including kPlayAndWait, to StartStream; the wait below
    // covers only static sounds.
    if (IsStream(handle)) return StartStream(handle, playType, fromTop);
    if (StartStaticSound(handle, playType, fromTop) != 0) return -1;
    // The wait runs after StartStaticSound has released the lock, so other calls can reach the
    // sounds while it waits.
    if (playType == kPlayAndWait) WaitForSoundEnd(handle);
    return 0;
}

int StopSound(int handle)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor("StopSound", handle);
    if (data == nullptr) return -1;
    data->pausedBuffers = 0;
    // StopStream runs with the recursive lock already held.
    if (data->streamFlag) return StopStream(handle);
    for (int i = 0; i < data->bufferCount; ++i) PlatformMixerStopBuffer(data->buffers[i].buffer);
    return 0;
}

int IsSoundPlaying(int handle)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor("IsSoundPlaying", handle);
    if (data == nullptr) return -1;
    if (data->streamFlag) return IsStreamPlaying(handle);
    for (int i = 0; i < data->bufferCount; ++i) {
        if (PlatformMixerIsPlaying(data->buffers[i].buffer)) return 1;
    }
    return 0;
}

// A stream is closed, which stops it; a static sound is stopped through StopSound. Only then does
// FreeSoundData release the buffers and free the record.
int DeleteSound(int handle)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor("DeleteSound", handle);
    if (data == nullptr) return -1;
    if (data->streamFlag) CloseStream(handle);
    else StopSound(handle);
    FreeSoundData(handle);
    return 0;
}

int DeleteAllSounds()
{
    const SoundSystem& sound = Sound();
    std::lock_guard guard(sound.lock);
    if (!sound.running) return SetLastErrorText("DeleteAllSounds: the sound system is not running");
    // The lock is held through the whole pass. ForEachSound allows the action to delete the sound
    // it is given.
    ForEachSound([](Handle handle) { DeleteSound(handle); });
    return 0;
}
