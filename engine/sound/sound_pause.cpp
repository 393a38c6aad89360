// Pausing and resuming a sound: every buffer that plays is stopped where it is and
// remembered, and a resume plays those buffers on from the very sample they held at.
// A stream's ring stops and goes on the same way; its refills wait meanwhile.
#include "sound/sound_controls.h"
#include "sound/sound_playback.h"
#include "sound/stream_sound.h"

#include "core/last_error.h"

#include <mutex>

namespace {

// The buffers that played, now stopped: a bit per buffer.
int StopPlayingBuffers(Handle handle, SoundData& data)
{
    if (data.streamFlag) {
        if (!PlatformMixerIsPlaying(data.buffers[0].buffer)) return 0;
        StopStream(handle);
        return 1;
    }
    int stopped = 0;
    for (int i = 0; i < data.bufferCount; ++i) {
        MixerBuffer* buffer = data.buffers[i].buffer;
        if (!PlatformMixerIsPlaying(buffer)) continue;
        PlatformMixerStopBuffer(buffer);
        stopped |= 1 << i;
    }
    return stopped;
}

} // namespace

int PauseSoundFor(const char* call, Handle handle)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor(call, handle);
    if (data == nullptr) return -1;
    const int stopped = StopPlayingBuffers(handle, *data);
    if (stopped == 0) return SetLastErrorText("%s: sound handle %d is not playing", call, handle);
    data->pausedBuffers = stopped;
    return 0;
}

int ResumeSoundFor(const char* call, Handle handle)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSoundFor(call, handle);
    if (data == nullptr) return -1;
    if (data->pausedBuffers == 0) return SetLastErrorText("%s: sound handle %d is not paused", call, handle);
    for (int i = 0; i < data->bufferCount; ++i) {
        if ((data->pausedBuffers & (1 << i)) != 0) PlatformMixerResume(data->buffers[i].buffer);
    }
    data->pausedBuffers = 0;
    return 0;
}

bool IsSoundPaused(Handle handle)
{
    std::lock_guard guard(Sound().lock);
    const SoundData* data = FindSound(handle);
    return data != nullptr && data->pausedBuffers != 0;
}

int PauseSound(int handle) { return PauseSoundFor("PauseSound", handle); }

int ResumeSound(int handle) { return ResumeSoundFor("ResumeSound", handle); }
