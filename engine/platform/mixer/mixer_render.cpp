// The mix itself: every playing buffer resampled to the output rate, scaled by its
// gains and summed in 32 bits with the attached sources, brought into 16 bits by the
// limiter; the finished block goes to the observer. Runs on the audio thread: no
// allocation, no logging, the mixer locks held briefly.
#include "platform/mixer/mixer_state.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kChunkFrames = 1024;

// Every width is read at its full precision, scaled to the 32-bit range (the top
// bits): interpolation and gain then work on 64-bit products, which cannot overflow
// (a difference of two samples needs 33 bits, a weight 24, a gain 17).
template <int Bits>
int64_t ReadSample(const uint8_t* p)
{
    if constexpr (Bits == 8) return (int64_t(p[0]) - 128) * (int64_t(1) << 24);
    if constexpr (Bits == 16) return int64_t(int16_t(uint16_t(p[0] | p[1] << 8))) * (int64_t(1) << 16);
    if constexpr (Bits == 24) return int64_t(int32_t(uint32_t(p[0] << 8 | p[1] << 16 | uint32_t(p[2]) << 24)));
    if constexpr (Bits == 32) return int64_t(int32_t(uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24)));
}

struct StereoSample {
    int64_t left;
    int64_t right;
};

template <int Bits>
StereoSample ReadFrame(const uint8_t* frame, int secondChannelOffset)
{
    return {ReadSample<Bits>(frame), ReadSample<Bits>(frame + secondChannelOffset)};
}

constexpr int kWeightBits = 24;

// Linear interpolation between a frame and the next, exact when `fraction` is 0; the
// weight keeps the top 24 bits of the 32-bit fraction.
StereoSample Interpolate(StereoSample a, StereoSample b, uint32_t fraction)
{
    const int64_t weight = int64_t(fraction >> (32 - kWeightBits));
    return {a.left + (((b.left - a.left) * weight) >> kWeightBits),
            a.right + (((b.right - a.right) * weight) >> kWeightBits)};
}

// A voice's gains with its group's volume applied (the same gains at full volume).
StereoSample VoiceGains(const MixerBuffer& voice, int32_t groupGain)
{
    return {int32_t((int64_t(voice.gainLeft) * groupGain) >> 16), int32_t((int64_t(voice.gainRight) * groupGain) >> 16)};
}

// A 32-bit-range sample times a 16.16 gain, rounded to the 16-bit range of the mix.
int32_t Scaled(int64_t sample, int32_t gain) { return int32_t((sample * gain + (int64_t(1) << 31)) >> 32); }

template <int Bits>
void MixVoice(MixerBuffer& voice, int32_t* mix, int frameCount, StereoSample gains)
{
    const uint8_t* data = voice.storage->bytes.data();
    const int block = voice.format.blockAlign;
    const int second = voice.format.channels > 1 ? Bits / 8 : 0;
    const uint64_t lastFrame = uint64_t(voice.frameCount - 1);
    const uint64_t end = uint64_t(voice.frameCount) << 32;
    for (int i = 0; i < frameCount; ++i) {
        if (voice.guarded && voice.playableFrames <= 0) return;
        const uint64_t index = voice.position >> 32;
        const uint32_t fraction = uint32_t(voice.position);
        StereoSample sample = ReadFrame<Bits>(data + index * block, second);
        if (fraction != 0) {
            const uint64_t next = index < lastFrame ? index + 1 : (voice.looping ? 0 : index);
            sample = Interpolate(sample, ReadFrame<Bits>(data + next * block, second), fraction);
        }
        mix[2 * i] += Scaled(sample.left, gains.left);
        mix[2 * i + 1] += Scaled(sample.right, gains.right);
        uint64_t position = voice.position + voice.step;
        if (voice.guarded) voice.playableFrames -= int64_t((position >> 32) - index);
        if (position >= end) {
            if (!voice.looping) {
                voice.playing = false;
                voice.position = 0;
                return;
            }
            position %= end;
        }
        voice.position = position;
    }
}

void MixBuffers(int32_t* mix, int frameCount)
{
    MixerState& mixer = Mixer();
    std::lock_guard guard(mixer.bufferLock);
    for (MixerBuffer* voice : mixer.buffers) {
        if (!voice->playing) continue;
        const StereoSample gains = VoiceGains(*voice, mixer.groupGain[size_t(voice->group)]);
        switch (voice->format.bitsPerSample) {
        case 8: MixVoice<8>(*voice, mix, frameCount, gains); break;
        case 16: MixVoice<16>(*voice, mix, frameCount, gains); break;
        case 24: MixVoice<24>(*voice, mix, frameCount, gains); break;
        default: MixVoice<32>(*voice, mix, frameCount, gains); break;
        }
    }
}

// The sources' sum, at the music group's gain, added to the mix.
void AddSources(int32_t* mix, int frameCount)
{
    MixerState& mixer = Mixer();
    int16_t sourced[2 * kChunkFrames];
    std::memset(sourced, 0, sizeof(int16_t) * 2 * size_t(frameCount));
    {
        std::lock_guard guard(mixer.sourceLock);
        for (const MixerSource& source : mixer.sources) {
            if (source.callback != nullptr) source.callback(source.userData, sourced, frameCount, mixer.sampleRate);
        }
    }
    const int32_t gain = mixer.groupGain[size_t(MixerGroup::Music)];
    for (int i = 0; i < 2 * frameCount; ++i) mix[i] += int32_t((int64_t(sourced[i]) * gain) >> 16);
}

void RenderChunk(int16_t* out, int frameCount)
{
    int32_t mix[2 * kChunkFrames];
    std::memset(mix, 0, sizeof(int32_t) * 2 * size_t(frameCount));
    MixBuffers(mix, frameCount);
    AddSources(mix, frameCount);
    MixerState& mixer = Mixer();
    LimitMix(mixer.limiter, mix, out, frameCount, mixer.sampleRate);
}

void ShowObserver(const int16_t* stereoFrames, int frameCount)
{
    MixerState& mixer = Mixer();
    std::lock_guard guard(mixer.observerLock);
    if (mixer.observer != nullptr) mixer.observer(mixer.observerData, stereoFrames, frameCount);
}

} // namespace

void MixerRender(int16_t* stereoFrames, int frameCount)
{
    for (int done = 0; done < frameCount;) {
        const int chunk = std::min(frameCount - done, kChunkFrames);
        RenderChunk(stereoFrames + 2 * done, chunk);
        done += chunk;
    }
    if (frameCount > 0) ShowObserver(stereoFrames, frameCount);
}

void PlatformMixerPull(int16_t* stereoFrames, int frameCount) { MixerRender(stereoFrames, frameCount); }

int PlatformMixerSampleRate() { return Mixer().sampleRate; }

int PlatformMixerAttachSource(MixerSourceCallback callback, void* userData)
{
    if (callback == nullptr) return -1;
    MixerState& mixer = Mixer();
    std::lock_guard guard(mixer.sourceLock);
    for (int id = 0; id < kMaxSources; ++id) {
        if (mixer.sources[size_t(id)].callback != nullptr) continue;
        mixer.sources[size_t(id)] = {callback, userData};
        return id;
    }
    return -1;
}

void PlatformMixerSetObserver(MixerObserverCallback callback, void* userData)
{
    MixerState& mixer = Mixer();
    std::lock_guard guard(mixer.observerLock);
    mixer.observer = callback;
    mixer.observerData = userData;
}

void PlatformMixerDetachSource(int id)
{
    if (id < 0 || id >= kMaxSources) return;
    MixerState& mixer = Mixer();
    std::lock_guard guard(mixer.sourceLock);
    mixer.sources[size_t(id)] = {};
}
