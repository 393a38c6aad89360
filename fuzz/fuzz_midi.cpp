// The MIDI reading path: any bytes through the file reader, and whatever it accepts
// played (looping) through the synthesiser, so that every event kind, system-exclusive
// messages included, reaches FluidSynth. Seeds: a game tune, and small files written
// byte by byte (two tracks with system-exclusive, controller and drum events; SMPTE
// time; the first of them wrapped in a RIFF "RMID" file).
#include "platform/midi/midi_synth_sink.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kSampleRate = 8000; // a low rate moves through the piece with little rendering
constexpr int kBlockFrames = 512;
constexpr int kBlocks = 8;

MidiSynth* Synth()
{
    static MidiSynth* synth = CreateMidiSynth(MidiSoundFontPath(), kSampleRate);
    return synth;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MidiSong song;
    MidiReadProblem problem = MidiReadProblem::None;
    if (!ReadMidiFile({data, size}, song, problem) || Synth() == nullptr) return 0;
    MidiPlayback playback(std::move(song), kSampleRate);
    playback.Start(true);
    std::vector<int16_t> frames(2 * kBlockFrames);
    for (int block = 0; block < kBlocks; ++block) {
        MidiSynthSink sink(Synth(), frames.data());
        playback.Play(sink, kBlockFrames);
    }
    MidiSynthSilence(Synth());
    return 0;
}
