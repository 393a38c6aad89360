// One MIDI piece being played: sends each event to the synthesiser at its exact sample
// frame while the synthesiser renders. The end of the piece comes from its ticks and
// tempo map; a looping piece starts again at the very frame it ends, so the loop has
// no gap, and a piece played once stops sequencing there.
#pragma once

#include "platform/midi/midi_file.h"
#include "platform/midi/midi_synth.h"

class MidiPlayback {
public:
    MidiPlayback(MidiSong song, int sampleRate);

    // Plays from the start of the piece.
    void Start(bool loop);
    // Renders `frameCount` frames into `stereoFrames` (adding), sending the events that
    // fall within them. true when a piece played once reached its end in these frames.
    bool Mix(MidiSynth* synth, int16_t* stereoFrames, int frameCount);

    // Goes on from `frame` of the current pass: every sound cut, the non-note events
    // before it sent again, the notes from it on played.
    void Seek(MidiSynth* synth, int64_t frame);

    bool sequencing() const { return sequencing_; }
    int64_t passFrame() const { return passFrame_; }
    int64_t endFrame() const { return times_.endFrame; }

private:
    void SendDueEvents(MidiSynth* synth);
    bool EndPass(MidiSynth* synth);
    int FramesToNextStop(int limit) const;

    MidiSong song_;
    MidiFrameTimes times_;
    size_t nextEvent_ = 0;
    int64_t passFrame_ = 0; // frames since the current pass through the piece began
    bool loop_ = false;
    bool sequencing_ = false;
};
