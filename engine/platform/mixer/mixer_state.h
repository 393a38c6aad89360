// The software mixer's own state, shared by its buffer operations, its renderer and
// the audio device that pulls from it.
#pragma once

#include "platform/mixer/mixer_limiter.h"
#include "platform/platform_mixer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// PCM shared between a buffer and its duplicates.
struct MixerStorage {
    std::vector<uint8_t> bytes;
};

constexpr int32_t kUnityGain = 1 << 16; // gains are 16.16 fixed point

struct MixerBuffer {
    std::shared_ptr<MixerStorage> storage;
    MixerFormat format{};
    int frameCount = 0;
    uint64_t position = 0;   // frames, 32.32 fixed point
    uint64_t step = 1ull << 32; // frames advanced per output frame, 32.32
    bool playing = false;
    bool looping = false;
    int volume = 0;
    int pan = 0;
    int frequency = 0;
    int32_t gainLeft = kUnityGain;
    int32_t gainRight = kUnityGain;
    bool guarded = false;        // a ring fed while it plays (see PlatformMixerSetPlayableBytes)
    int64_t playableFrames = 0;
    MixerGroup group = MixerGroup::Effects;
};

struct MixerSource {
    MixerSourceCallback callback = nullptr;
    void* userData = nullptr;
};

constexpr int kMaxSources = 8;
constexpr int kDefaultSampleRate = 44100;

struct MixerState {
    // Buffers and their settings; the audio thread holds it while it mixes.
    std::mutex bufferLock;
    std::vector<MixerBuffer*> buffers;
    // Sources; the audio thread holds it while it calls them.
    std::mutex sourceLock;
    std::array<MixerSource, kMaxSources> sources{};
    // The observer; the audio thread holds it while it calls the observer.
    std::mutex observerLock;
    MixerObserverCallback observer = nullptr;
    void* observerData = nullptr;
    int sampleRate = kDefaultSampleRate;
    bool offline = false;
    // Each group's gain, 16.16; set from any thread, read by the audio thread.
    std::array<std::atomic<int32_t>, 2> groupGain{kUnityGain, kUnityGain};
    MixLimiter limiter; // the audio thread's alone
};

MixerState& Mixer();

// Renders `frameCount` stereo frames (any count; split into chunks internally).
void MixerRender(int16_t* stereoFrames, int frameCount);
// Recomputes a buffer's step from its frequency and the output rate.
void MixerUpdateStep(MixerBuffer& buffer);
