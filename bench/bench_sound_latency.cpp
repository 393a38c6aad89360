// Latency from StartSound to the sound's first frame being mixed into the device's
// buffer: the audio thread mixes a voice only while it fills a device period, so
// the moment its play cursor first moves is the moment its first samples are handed
// to the device. Runs on SDL's audio device (SDL_AUDIODRIVER=dummy works headless);
// goal: at most 25 ms.
#include <korvex/sound.h>

#include "core/system_info.h"
#include "platform/platform_mixer.h"
#include "sound/sound_state.h"
#include "sound/sound_system.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string SilentWav(int frames)
{
    auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
        return out;
    };
    const uint32_t data = uint32_t(frames) * 4;
    return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(2, 2) + le(44100, 4) +
           le(44100 * 4, 4) + le(4, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

void BM_StartToFirstMixedFrame(benchmark::State& state)
{
    SetLogicalProcessorCount(1);
    if (SoundStartup() != 0) {
        state.SkipWithError("no audio device");
        return;
    }
    const std::string wav = SilentWav(44100);
    const int handle = LoadSoundFromImage(wav.data(), int(wav.size()), 1, -1);
    MixerBuffer* buffer = Sound().table.Lookup(handle)->buffers[0].buffer;
    double worst = 0;
    for (auto _ : state) {
        StopSound(handle);
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + state.iterations() * 3571 % 12000));
        const auto start = std::chrono::steady_clock::now();
        StartSound(handle, kPlayBackground, 1);
        while (PlatformMixerPlayPosition(buffer) == 0) std::this_thread::yield();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["device_frames"] = PlatformMixerDeviceFrames();
    SoundShutdown();
}

} // namespace

BENCHMARK(BM_StartToFirstMixedFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
