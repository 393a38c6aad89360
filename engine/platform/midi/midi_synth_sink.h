// A piece played through the software synthesiser: its events go to the synthesiser,
// and the frames between them are rendered and added into 16-bit stereo frames.
#pragma once

#include "platform/midi/midi_playback.h"
#include "platform/midi/midi_synth.h"

class MidiSynthSink final : public MidiEventSink {
public:
    // `stereoFrames` receives the rendered frames one stretch after another; it may be
    // null for a sink that only seeks.
    MidiSynthSink(MidiSynth* synth, int16_t* stereoFrames) : synth_(synth), frames_(stereoFrames) {}

    void Send(const MidiSong& song, const MidiEvent& event) override { MidiSynthSend(synth_, song, event); }
    void ReleaseNotes() override { MidiSynthReleaseNotes(synth_); }
    void Silence() override { MidiSynthSilence(synth_); }
    void Advance(int frameCount) override
    {
        MidiSynthMix(synth_, frames_, frameCount);
        frames_ += 2 * frameCount;
    }

private:
    MidiSynth* synth_;
    int16_t* frames_;
};
