// Latency from StartSound to the sound's first samples in the mixed output handed to
// the audio device, as the output observer sees them: the audio thread mixes a voice
// only while it fills a device period, so that is the moment the sound reaches the
// device. Runs on SDL's audio device (SDL_AUDIODRIVER=dummy works headless); goal: at
// most 25 ms.
#include "bench_engine.h"
#include "sound/wav_image.h"

#include <korvex/sound.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// What the observer saw: whether the sound has reached the output, and the frames
// of the device's last block.
struct OutputWatch {
    std::atomic<bool> sounding{false};
    std::atomic<int> blockFrames{0};
};

void WatchOutput(void* userData, const int16_t* stereoFrames, int frameCount)
{
    OutputWatch& watch = *static_cast<OutputWatch*>(userData);
    watch.blockFrames = frameCount;
    if (std::any_of(stereoFrames, stereoFrames + 2 * frameCount, [](int16_t sample) { return sample != 0; }))
        watch.sounding = true;
}

void BM_StartToFirstMixedFrame(benchmark::State& state)
{
    if (!StartEngineOnce() || SoundOutputSampleRate() <= 0) {
        state.SkipWithError("no audio device");
        return;
    }
    const std::string wav = WavImage(2, 44100, std::vector<int16_t>(2 * 44100, 8000));
    const int handle = LoadSoundFromImage(wav.data(), int(wav.size()), 1, -1);
    OutputWatch watch;
    SetSoundOutputObserver(WatchOutput, &watch);
    double worst = 0;
    for (auto _ : state) {
        StopSound(handle);
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + state.iterations() * 3571 % 12000));
        watch.sounding = false;
        const auto start = std::chrono::steady_clock::now();
        StartSound(handle, kPlayBackground, 1);
        while (!watch.sounding) std::this_thread::yield();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    SetSoundOutputObserver(nullptr, nullptr);
    DeleteSound(handle);
    state.counters["worst_ms"] = worst * 1000;
    state.counters["device_frames"] = watch.blockFrames.load();
}

} // namespace

BENCHMARK(BM_StartToFirstMixedFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
