// The play position of a sound, in sample frames or milliseconds of its own rate: that
// of the buffer started last (the one the next StartSound with fromTop 0 goes on from),
// or of a stream's decoded data.
#include "sound/sound_controls.h"
#include "sound/sound_playback.h"
#include "sound/stream_sound.h"

#include "core/last_error.h"

#include <mutex>

namespace {

// Selects whether GetPosition and SetPosition work in sample frames or in milliseconds of the
// sound's own rate.
enum class PositionUnit { Frames, Milliseconds };

// Indexes currentBuffer without checking bufferCount. Both callers reach it only when bufferCount
// is above 0: FrameCount checks it, and PlayedFrames runs only after FindPlayableSound found a
// nonzero count.
MixerBuffer* LatestBuffer(const SoundData& data) { return data.buffers[data.currentBuffer].buffer; }

long long FrameCount(const SoundData& data)
{
    if (data.streamFlag) return StreamFrameCount(data);
    // Frames are bytes divided by blockAlign: 176400 bytes with blockAlign 4 give 44100 frames.
    return data.bufferCount > 0 ? PlatformMixerBufferBytes(LatestBuffer(data)) / data.format.blockAlign : 0;
}

long long PlayedFrames(SoundData& data)
{
    if (data.streamFlag) return StreamPlayedFrames(data);
    return PlatformMixerPlayPosition(LatestBuffer(data)) / data.format.blockAlign;
}

long long ToUnit(const SoundData& data, long long frames, PositionUnit unit)
{
    // Integer division truncates: 22050 frames at 44100 Hz give 500 ms, and 44099 frames give 999
    // ms.
    return unit == PositionUnit::Frames ? frames : frames * 1000 / data.format.samplesPerSecond;
}

long long FromUnit(const SoundData& data, long long value, PositionUnit unit)
{
    // The inverse, also truncating: 250 ms at 44100 Hz give 11025 frames.
    return unit == PositionUnit::Frames ? value : value * data.format.samplesPerSecond / 1000;
}

// The record of a sound with something to play, else null with the error text set.
SoundData* FindPlayableSound(const char* call, Handle handle)
{
    SoundData* data = FindSoundFor(call, handle);
    // A null from FindSoundFor passes straight through, because its error text is already set.
    if (data == nullptr || FrameCount(*data) > 0) return data;
    SetLastErrorText("%s: sound handle %d holds no sound data", call, handle);
    return nullptr;
}

int GetPosition(const char* call, Handle handle, PositionUnit unit)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindPlayableSound(call, handle);
    // The 64-bit position is narrowed to int for the public return.
    return data == nullptr ? -1 : int(ToUnit(*data, PlayedFrames(*data), unit));
}

int SetPosition(const char* call, Handle handle, int value, PositionUnit unit)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindPlayableSound(call, handle);
    if (data == nullptr) return -1;
    const long long frame = FromUnit(*data, value, unit);
    // Worked example: a 44100-frame sound gives last 44099. In milliseconds, 1000 ms becomes frame
    // 44100, which is past last and is refused; the message then reports the range as 0..999 ms.
    const long long last = FrameCount(*data) - 1;
    // The negative check is made on the caller's value before conversion, because FromUnit would
    // keep the sign.
    if (value >= 0 && frame <= last) {
        if (data->streamFlag) SeekStream(handle, frame);
        else PlatformMixerSetPlayPosition(LatestBuffer(*data), int(frame * data->format.blockAlign));
        return 0;
    }
    if (unit == PositionUnit::Frames) return SetLastErrorText("%s: frame %d out of range 0..%lld", call, value, last);
    return SetLastErrorText("%s: %d ms out of range 0..%lld ms", call, value, ToUnit(*data, last, unit));
}

} // namespace

// The For variants let another public call use this code while reporting errors under its own
// name.
int GetSoundPositionMillisecondsFor(const char* call, Handle handle)
{
    return GetPosition(call, handle, PositionUnit::Milliseconds);
}

int SetSoundPositionMillisecondsFor(const char* call, Handle handle, int milliseconds)
{
    return SetPosition(call, handle, milliseconds, PositionUnit::Milliseconds);
}

int GetSoundPosition(int handle) { return GetPosition("GetSoundPosition", handle, PositionUnit::Frames); }

int SetSoundPosition(int handle, int frame) { return SetPosition("SetSoundPosition", handle, frame, PositionUnit::Frames); }

int GetSoundPositionMilliseconds(int handle)
{
    return GetSoundPositionMillisecondsFor("GetSoundPositionMilliseconds", handle);
}

int SetSoundPositionMilliseconds(int handle, int milliseconds)
{
    return SetSoundPositionMillisecondsFor("SetSoundPositionMilliseconds", handle, milliseconds);
}
