// Starting, stopping and polling stream sounds: the ring always plays looping; the
// refills decide what it holds, and a start rewinds only when the play type's loop
// bit changed after an end, or when a start from the top follows some playing.
#include "sound/sound_playback.h"
#include "sound/stream_ring.h"
#include "sound/stream_sound.h"

#include "core/last_error.h"

#include <algorithm>

namespace {

constexpr int kLoopBit = 2;

void Rewind(StreamState& stream)
{
    stream.lastEntryDone = false;
    stream.bytesIntoEntry = 0;
    stream.playedBytes = 0;
    stream.wrapPending = false;
    stream.prepared = false;
}

} // namespace

void PrepareStream(Handle handle)
{
    SoundData* data = FindSound(handle);
    if (data == nullptr || !data->streamFlag) return;
    StreamState& stream = data->stream;
    MixerBuffer* ring = data->buffers[0].buffer;
    if (stream.prepared || PlatformMixerIsPlaying(ring)) return;
    PlatformMixerSetPlayPosition(ring, 0);
    PlatformMixerSetPlayableBytes(ring, 0);
    stream.writePosition = kNothingWritten;
    stream.windowStart = -1;
    stream.lastCursor = 0;
    stream.endWritten = false;
    SeekPcmSample(stream.entry.decoder, stream.bytesIntoEntry / data->format.blockAlign);
    stream.prepared = true;
    RefillStream(handle);
}

int StartStream(Handle handle, int playType, int fromTop)
{
    {
        std::lock_guard guard(Sound().lock);
        SoundData* data = FindSoundFor("StartSound", handle);
        if (data == nullptr) return -1;
        StreamState& stream = data->stream;
        MixerBuffer* ring = data->buffers[0].buffer;
        if (fromTop == 0 && PlatformMixerIsPlaying(ring))
            return SetLastErrorText("StartSound: stream sound %d plays already; fromTop 0 continues only a stopped one", handle);
        data->pausedBuffers = 0;
        StopStream(handle);
        if (((playType ^ stream.playType) & kLoopBit) != 0 && stream.lastEntryDone) Rewind(stream);
        if (fromTop == 1) {
            stream.lastEntryDone = false;
            if (stream.playedBytes != 0) Rewind(stream);
        }
        stream.playType = playType;
        PrepareStream(handle);
        ApplyBufferSettings(*data, ring);
        PlatformMixerPlay(ring, true);
    }
    if (playType == kPlayAndWait) WaitForSoundEnd(handle);
    return 0;
}

int StopStream(Handle handle)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSound(handle);
    if (data == nullptr) return -1;
    MixerBuffer* ring = data->buffers[0].buffer;
    AdvancePlayedBytes(*data);
    if (PlatformMixerIsPlaying(ring)) PlatformMixerStopBuffer(ring);
    return 0;
}

int IsStreamPlaying(Handle handle)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSound(handle);
    if (data == nullptr) return -1;
    return PlatformMixerIsPlaying(data->buffers[0].buffer) ? 1 : 0;
}

long long StreamFrameCount(const SoundData& data)
{
    const long long total = GetPcmTotalBytes(data.stream.entry.decoder);
    return total < 0 ? 0 : total / data.format.blockAlign;
}

// The played bytes follow the cursor; the silence after a sound's end does not count.
long long StreamPlayedFrames(SoundData& data)
{
    AdvancePlayedBytes(data);
    return std::min(data.stream.playedBytes / data.format.blockAlign, StreamFrameCount(data));
}

// The ring starts over, filled from the decoder sought to the frame; a playing stream
// plays on from there at once.
void SeekStream(Handle handle, long long frame)
{
    SoundData* data = FindSound(handle);
    if (data == nullptr || !data->streamFlag) return;
    StreamState& stream = data->stream;
    MixerBuffer* ring = data->buffers[0].buffer;
    const bool playing = PlatformMixerIsPlaying(ring);
    PlatformMixerStopBuffer(ring);
    Rewind(stream);
    stream.bytesIntoEntry = frame * data->format.blockAlign;
    stream.playedBytes = stream.bytesIntoEntry;
    PrepareStream(handle);
    if (playing) PlatformMixerPlay(ring, true);
}
