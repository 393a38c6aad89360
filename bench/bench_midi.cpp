// One minute of the game's busiest tune (the most events a second) played as background
// music and pulled from the engine's output, beside FluidSynth's own file player with
// the same synth settings and SoundFont; and the memory the synthesiser takes with its
// SoundFont, which the engine loads at the first MIDI piece. The goal is under 3% of
// one core in real time, that is more than 33 seconds of music rendered per second of
// processor time.
#include "bench_engine.h"

#include <korvex/sound.h>

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kBlock = 512;
const std::string kTune = std::string(KORVEX_SOURCE_DIR) + "/Data/bio-sunshine.mid";

// Heap bytes in use, in MiB (the SoundFont's samples are read onto the heap).
double HeapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void ReportRealTime(benchmark::State& state)
{
    state.counters["music_s_per_cpu_s"] =
        benchmark::Counter(double(kSeconds) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The engine started with its output pulled; the heap the first MIDI piece took, which
// is the synthesiser with its SoundFont (and the tune, a few kilobytes).
bool StartPulledEngine(double& synthMiB)
{
    static double firstPieceMiB = 0.0;
    static const bool started = [] {
        SetSoundOutputPulled(1);
        if (!StartEngineOnce()) return false;
        const double before = HeapMiB();
        const bool playing = PlayBackgroundMusic(kTune.c_str(), kPlayLoop) == 0;
        firstPieceMiB = HeapMiB() - before;
        StopBackgroundMusic();
        return playing;
    }();
    synthMiB = firstPieceMiB;
    return started;
}

void EngineMidiPlayback(benchmark::State& state)
{
    double synthMiB = 0.0;
    if (!StartPulledEngine(synthMiB)) {
        state.SkipWithError("no engine, tune or SoundFont");
        return;
    }
    std::vector<int16_t> frames(2 * kBlock);
    for (auto _ : state) {
        state.PauseTiming();
        PlayBackgroundMusic(kTune.c_str(), kPlayLoop);
        state.ResumeTiming();
        for (int rendered = 0; rendered < kSeconds * kRate; rendered += kBlock) PullSoundOutput(frames.data(), kBlock);
    }
    StopBackgroundMusic();
    ReportRealTime(state);
}

void FluidSynthFilePlayer(benchmark::State& state)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.polyphony", 64); // as the engine sets it
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, SoundFontPath().c_str(), 1);
    std::vector<float> left(kBlock), right(kBlock);
    for (auto _ : state) {
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, kTune.c_str());
        fluid_player_play(player);
        for (int rendered = 0; rendered < kSeconds * kRate; rendered += kBlock)
            fluid_synth_write_float(synth, kBlock, left.data(), 0, 1, right.data(), 0, 1);
        fluid_player_stop(player);
        delete_fluid_player(player);
        fluid_synth_system_reset(synth);
    }
    ReportRealTime(state);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

// Heap memory taken by the synthesiser with its SoundFont loaded.
void SoundFontMemory(benchmark::State& state)
{
    double synthMiB = 0.0;
    if (!StartPulledEngine(synthMiB)) {
        state.SkipWithError("no engine, tune or SoundFont");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(synthMiB);
    state.counters["heap_MiB"] = synthMiB;
}

} // namespace

BENCHMARK(EngineMidiPlayback)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FluidSynthFilePlayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SoundFontMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
