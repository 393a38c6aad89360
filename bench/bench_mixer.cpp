// The mixer's time for one second of 16 looping voices at 44100 Hz (goal: under 5 ms),
// pulled through the public sound calls, beside SDL's own mixing of 16 streams. The
// voices are WAV images in the layouts games use: mono and stereo, some at 22050 Hz
// and so resampled.
//
// The player's volume settings and the limiter, on beside off: the same 16 voices for
// one second at the output's rate, once loud with the effects and music volumes turned
// down (the limiter turns the gain down and recovers all the time), once quiet at full
// volumes (the limiter passes the sums through). "core%" is the pulling thread's CPU
// time per second of sound, as a percentage of one core's real-time budget; the goal
// for the difference between the two is at most 0.5.
#include "bench_engine.h"
#include "sound/wav_image.h"

#include <korvex/sound.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kVoices = 16;

// One second of a chord, in the layouts the voices use.
// One second of a chord, in the layouts the voices use; `amplitude` is its peak.
std::vector<int16_t> Tone(int channels, int rate, int amplitude = 10000)
{
    std::vector<int16_t> samples(static_cast<size_t>(rate) * size_t(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(int((i * 37) % 20000) * amplitude / 10000 - amplitude);
    return samples;
}

// Starts the engine in pulled mode and 16 looping voices; empty when it does not start.
std::vector<int> StartVoices(benchmark::State& state, int amplitude)
{
    SetSoundOutputPulled(1);
    if (!StartEngineOnce()) {
        state.SkipWithError("the engine does not start");
        return {};
    }
    std::vector<int> voices;
    for (int i = 0; i < kVoices; ++i) {
        const int channels = 1 + i % 2;
        const int rate = i % 4 == 3 ? 22050 : kSampleRate; // some voices are resampled
        const std::string image = WavImage(channels, rate, Tone(channels, rate, amplitude));
        voices.push_back(LoadSoundFromImage(image.data(), int(image.size()), 1, -1));
        StartSound(voices.back(), kPlayLoop, 1);
    }
    return voices;
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Pulls one second of output per iteration; the CPU seconds spent per second pulled.
double PullSeconds(benchmark::State& state, int rate)
{
    std::vector<int16_t> out(size_t(rate) * 2);
    const double start = ThreadSeconds();
    for (auto _ : state) {
        if (PullSoundOutput(out.data(), rate) != 0) state.SkipWithError("the output is not pulled");
        benchmark::DoNotOptimize(out.data());
    }
    return state.iterations() > 0 ? (ThreadSeconds() - start) / double(state.iterations()) : 0.0;
}

void BM_Mixer16Voices(benchmark::State& state)
{
    const std::vector<int> voices = StartVoices(state, 10000);
    PullSeconds(state, kSampleRate);
    for (int voice : voices) DeleteSound(voice);
}

// Argument 1: volumes and limiter at work; 0: full volumes, the sums under the ceiling.
void BM_MixerVolumesAndLimiter(benchmark::State& state)
{
    const bool on = state.range(0) != 0;
    // Sixteen quiet voices sum to at most 16 x 1500, under the ceiling.
    const std::vector<int> voices = StartVoices(state, on ? 10000 : 1500);
    SetEffectsVolume(on ? 70 : 100);
    SetMusicVolume(on ? 50 : 100);
    state.counters["core%"] = 100.0 * PullSeconds(state, SoundOutputSampleRate());
    SetEffectsVolume(100);
    SetMusicVolume(100);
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
BENCHMARK(BM_MixerVolumesAndLimiter)->ArgName("on")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
