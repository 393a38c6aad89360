// The mixer's time for one second of 16 looping voices at 44100 Hz (goal: under 5 ms),
// pulled through the public sound calls, beside SDL's own mixing of 16 streams. The
// voices are WAV images in the layouts games use: mono and stereo, some at 22050 Hz
// and so resampled.
#include "bench_engine.h"
#include "sound/wav_image.h"

#include <korvex/sound.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kVoices = 16;

// One second of a chord, in the layouts the voices use.
std::vector<int16_t> Tone(int channels, int rate)
{
    std::vector<int16_t> samples(static_cast<size_t>(rate) * size_t(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 37) % 20000 - 10000);
    return samples;
}

void BM_Mixer16Voices(benchmark::State& state)
{
    SetSoundOutputPulled(1);
    if (!StartEngineOnce()) {
        state.SkipWithError("the engine does not start");
        return;
    }
    std::vector<int> voices;
    for (int i = 0; i < kVoices; ++i) {
        const int channels = 1 + i % 2;
        const int rate = i % 4 == 3 ? 22050 : kSampleRate; // some voices are resampled
        const std::string image = WavImage(channels, rate, Tone(channels, rate));
        voices.push_back(LoadSoundFromImage(image.data(), int(image.size()), 1, -1));
        StartSound(voices.back(), kPlayLoop, 1);
    }
    std::vector<int16_t> out(size_t(kSampleRate) * 2);
    for (auto _ : state) {
        if (PullSoundOutput(out.data(), kSampleRate) != 0) state.SkipWithError("the output is not pulled");
        benchmark::DoNotOptimize(out.data());
    }
    for (int voice : voices) DeleteSound(voice);
}

void BM_SdlMix16Streams(benchmark::State& state)
{
    const std::vector<int16_t> tone = Tone(2, kSampleRate);
    std::vector<int16_t> out(size_t(kSampleRate) * 2);
    const Uint32 bytes = Uint32(out.size() * 2);
    for (auto _ : state) {
        std::memset(out.data(), 0, bytes);
        for (int i = 0; i < kVoices; ++i)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(tone.data()),
                               AUDIO_S16SYS, bytes, SDL_MIX_MAXVOLUME);
        benchmark::DoNotOptimize(out.data());
    }
}

} // namespace

BENCHMARK(BM_SdlMix16Streams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixer16Voices)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
