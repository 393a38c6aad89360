// One minute of the game's busiest tune (the most events a second) rendered by the
// engine's MIDI playback, beside FluidSynth's own file player driving the same synth
// settings and SoundFont; and the memory the SoundFont takes once loaded. The goal is
// under 3% of one core in real time, that is more than 33 seconds of music rendered
// per second of processor time.
#include "platform/midi/midi_playback.h"

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <fstream>
#include <malloc.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 60;
constexpr int kBlock = 512;
const std::string kTune = std::string(KORVEX_SOURCE_DIR) + "/Data/bio-sunshine.mid";

std::vector<uint8_t> ReadTune()
{
    std::ifstream file(kTune, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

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

void EngineMidiPlayback(benchmark::State& state)
{
    MidiSong song;
    MidiReadProblem problem = MidiReadProblem::None;
    MidiSynth* synth = CreateMidiSynth(kRate);
    if (!ReadMidiFile(ReadTune(), song, problem) || synth == nullptr) {
        state.SkipWithError("no tune or no SoundFont");
        return;
    }
    MidiPlayback playback(song, kRate);
    std::vector<int16_t> frames(2 * kBlock);
    for (auto _ : state) {
        playback.Start(true);
        for (int rendered = 0; rendered < kSeconds * kRate; rendered += kBlock) playback.Mix(synth, frames.data(), kBlock);
        MidiSynthSilence(synth);
    }
    ReportRealTime(state);
    DeleteMidiSynth(synth);
}

void FluidSynthFilePlayer(benchmark::State& state)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.polyphony", 64); // as the engine sets it
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, MidiSoundFontPath().c_str(), 1);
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
    double gained = 0.0;
    for (auto _ : state) {
        const double before = HeapMiB();
        MidiSynth* synth = CreateMidiSynth(kRate);
        gained = HeapMiB() - before;
        DeleteMidiSynth(synth);
    }
    state.counters["heap_MiB"] = gained;
}

} // namespace

BENCHMARK(EngineMidiPlayback)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FluidSynthFilePlayer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SoundFontMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
