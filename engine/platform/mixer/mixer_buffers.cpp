// The mixer's buffers: creation and duplication, writing PCM into them, play and stop,
// the play cursor, and volume, pan and frequency.
#include "platform/mixer/mixer_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Limits for a buffer's sample rate and for any frequency set on it, in frames per second.
constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 200000;
// Hundredths of a decibel: the quietest volume allowed, the farthest pan either way (as ±10000),
// and the level at or under which GainOf gives 0.
constexpr int kSilentAttenuation = -10000;

bool IsPlayableFormat(const MixerFormat& format)
{
    const int bits = format.bitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (format.channels < 1 || format.channels > 8) return false;
    if (format.samplesPerSecond < kMinFrequency || format.samplesPerSecond > kMaxFrequency) return false;
    // A frame's bytes must match its samples exactly: stereo 16-bit needs a blockAlign of 4.
    return format.blockAlign == format.channels * bits / 8;
}

// Hundredths of a decibel to a 16.16 gain; exactly unity at 0.
int32_t GainOf(int attenuation)
{
    if (attenuation <= kSilentAttenuation) return 0;
    if (attenuation >= 0) return kUnityGain;
    // For example -600 gives 65536 × 10^-0.3 ≈ 32846, about half of unity.
    return int32_t(std::lround(kUnityGain * std::pow(10.0, attenuation / 2000.0)));
}

// A positive pan turns the left side down by its amount and a negative pan the right; volume -500
// with pan 1000 gives left GainOf(-1500) and right GainOf(-500).
void UpdateGains(MixerBuffer& buffer)
{
    buffer.gainLeft = GainOf(buffer.volume - std::max(buffer.pan, 0));
    buffer.gainRight = GainOf(buffer.volume + std::min(buffer.pan, 0));
}

bool RangeFits(const MixerBuffer* buffer, int offset, int bytes)
{
    const int size = PlatformMixerBufferBytes(buffer);
    // The range may run past the end of the ring, which ForEachRegion wraps to its start, but may
    // not be longer than the ring itself.
    return offset >= 0 && bytes >= 0 && offset < size && bytes <= size;
}

// Applies `copy(destination, sourceOffset, count)` to the one or two regions that
// `bytes` bytes from `offset` cover in the ring.
template <typename Copy>
void ForEachRegion(MixerBuffer* buffer, int offset, int bytes, Copy&& copy)
{
    std::vector<uint8_t>& data = buffer->storage->bytes;
    // With 1000 bytes, offset 900 and 300 bytes to copy: 100 bytes go to 900 from source offset 0,
    // then 200 to 0 from source offset 100.
    const int first = std::min(bytes, int(data.size()) - offset);
    copy(data.data() + offset, 0, first);
    if (bytes > first) copy(data.data(), first, bytes - first);
}

} // namespace

MixerState& Mixer()
{
    static MixerState state;
    return state;
}

void MixerUpdateStep(MixerBuffer& buffer)
{
    const int rate = buffer.frequency != 0 ? buffer.frequency : buffer.format.samplesPerSecond;
    // A frequency of 0 means the format's own rate; 22050 played at 44100 gives a step of 0.5,
    // that is 1 << 31.
    buffer.step = (uint64_t(rate) << 32) / uint64_t(Mixer().sampleRate);
}

MixerBuffer* PlatformMixerCreateBuffer(const MixerFormat& format, int bytes)
{
    // The buffer must hold at least one frame; bytes past the last whole frame are stored but
    // never played.
    if (!IsPlayableFormat(format) || bytes < format.blockAlign) return nullptr;
    MixerBuffer* buffer = new (std::nothrow) MixerBuffer();
    if (buffer == nullptr) return nullptr;
    try {
        buffer->storage = std::make_shared<MixerStorage>();
        // 8-bit PCM is unsigned, so its silence is 128; wider widths are silent at 0.
        buffer->storage->bytes.assign(size_t(bytes), format.bitsPerSample == 8 ? 128 : 0);
    } catch (const std::bad_alloc&) {
        delete buffer;
        return nullptr;
    }
    buffer->format = format;
    buffer->frameCount = bytes / format.blockAlign;
    MixerUpdateStep(*buffer);
    MixerState& mixer = Mixer();
    // The buffer joins the list the audio thread mixes only once it is fully set up.
    std::lock_guard guard(mixer.bufferLock);
    mixer.buffers.push_back(buffer);
    return buffer;
}

MixerBuffer* PlatformMixerDuplicateBuffer(const MixerBuffer* original)
{
    if (original == nullptr) return nullptr;
    MixerBuffer* buffer = new (std::nothrow) MixerBuffer();
    if (buffer == nullptr) return nullptr;
    MixerState& mixer = Mixer();
    std::lock_guard guard(mixer.bufferLock);
    // Storage is shared, so writing through either buffer changes what both play; position,
    // volume, pan, frequency and group start from their defaults.
    buffer->storage = original->storage;
    buffer->format = original->format;
    buffer->frameCount = original->frameCount;
    MixerUpdateStep(*buffer);
    mixer.buffers.push_back(buffer);
    return buffer;
}

void PlatformMixerReleaseBuffer(MixerBuffer* buffer)
{
    if (buffer == nullptr) return;
    MixerState& mixer = Mixer();
    {
        std::lock_guard guard(mixer.bufferLock);
        // Leaving the list under the lock first keeps the audio thread from mixing a deleted
        // buffer; the shared storage lives on while a duplicate still holds it.
        std::erase(mixer.buffers, buffer);
    }
    delete buffer;
}

int PlatformMixerBufferBytes(const MixerBuffer* buffer) { return int(buffer->storage->bytes.size()); }

bool PlatformMixerWriteBuffer(MixerBuffer* buffer, int offset, const void* data, int bytes)
{
    if (!RangeFits(buffer, offset, bytes)) return false;
    const uint8_t* source = static_cast<const uint8_t*>(data);
    std::lock_guard guard(Mixer().bufferLock);
    ForEachRegion(buffer, offset, bytes,
                  [source](uint8_t* destination, int from, int count) { std::memcpy(destination, source + from, size_t(count)); });
    return true;
}

bool PlatformMixerFillBuffer(MixerBuffer* buffer, int offset, uint8_t value, int bytes)
{
    if (!RangeFits(buffer, offset, bytes)) return false;
    std::lock_guard guard(Mixer().bufferLock);
    ForEachRegion(buffer, offset, bytes,
                  [value](uint8_t* destination, int, int count) { std::memset(destination, value, size_t(count)); });
    return true;
}

void PlatformMixerPlay(MixerBuffer* buffer, bool looping)
{
    std::lock_guard guard(Mixer().bufferLock);
    buffer->playing = true;
    buffer->looping = looping;
}

void PlatformMixerStopBuffer(MixerBuffer* buffer)
{
    std::lock_guard guard(Mixer().bufferLock);
    buffer->playing = false;
}

void PlatformMixerResume(MixerBuffer* buffer)
{
    std::lock_guard guard(Mixer().bufferLock);
    buffer->playing = true;
}

bool PlatformMixerIsPlaying(const MixerBuffer* buffer)
{
    std::lock_guard guard(Mixer().bufferLock);
    return buffer->playing;
}

int PlatformMixerPlayPosition(const MixerBuffer* buffer)
{
    std::lock_guard guard(Mixer().bufferLock);
    // The whole frame only; the 32-bit fraction between frames is dropped.
    return int(buffer->position >> 32) * buffer->format.blockAlign;
}

void PlatformMixerSetPlayPosition(MixerBuffer* buffer, int bytes)
{
    // Rounds down to a frame and keeps it inside the buffer: a negative offset gives frame 0, one
    // past the end gives the last frame.
    const int frame = std::clamp(bytes / buffer->format.blockAlign, 0, buffer->frameCount - 1);
    std::lock_guard guard(Mixer().bufferLock);
    buffer->position = uint64_t(frame) << 32;
}

bool PlatformMixerSetVolume(MixerBuffer* buffer, int volume)
{
    // Out-of-range volumes are refused and leave the buffer as it was.
    if (volume < kSilentAttenuation || volume > 0) return false;
    std::lock_guard guard(Mixer().bufferLock);
    buffer->volume = volume;
    UpdateGains(*buffer);
    return true;
}

void PlatformMixerSetGroup(MixerBuffer* buffer, MixerGroup group)
{
    std::lock_guard guard(Mixer().bufferLock);
    buffer->group = group;
}

void PlatformMixerSetGroupVolume(MixerGroup group, int volume)
{
    const int64_t level = std::clamp(volume, 0, 100);
    // The curve is quadratic: a volume of 50 gives 2500 × 65536 / 10000 = 16384, a quarter of
    // unity.
    Mixer().groupGain[size_t(group)] = int32_t(level * level * kUnityGain / 10000);
}

double PlatformMixerGroupGain(MixerGroup group) { return double(Mixer().groupGain[size_t(group)]) / kUnityGain; }

bool PlatformMixerSetPan(MixerBuffer* buffer, int pan)
{
    if (pan < kSilentAttenuation || pan > -kSilentAttenuation) return false;
    std::lock_guard guard(Mixer().bufferLock);
    buffer->pan = pan;
    UpdateGains(*buffer);
    return true;
}

bool PlatformMixerSetFrequency(MixerBuffer* buffer, int frequency)
{
    // 0 returns the buffer to its format's own rate.
    if (frequency != 0 && (frequency < kMinFrequency || frequency > kMaxFrequency)) return false;
    std::lock_guard guard(Mixer().bufferLock);
    buffer->frequency = frequency;
    MixerUpdateStep(*buffer);
    return true;
}

void PlatformMixerSetPlayableBytes(MixerBuffer* buffer, int bytes)
{
    std::lock_guard guard(Mixer().bufferLock);
    // From now on the renderer mixes this buffer only while playableFrames is above zero and takes
    // each frame it passes from that count; setting replaces the count, adding raises it.
    buffer->guarded = true;
    buffer->playableFrames = bytes / buffer->format.blockAlign;
}

void PlatformMixerAddPlayableBytes(MixerBuffer* buffer, int bytes)
{
    std::lock_guard guard(Mixer().bufferLock);
    buffer->playableFrames += bytes / buffer->format.blockAlign;
}
