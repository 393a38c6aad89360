// One MIDI piece being played: sends each event to a sink at its exact frame while time
// passes in the sink. The end of the piece comes from its ticks and tempo map; a
// looping piece starts again at the very frame it ends, so the loop has no gap, and a
// piece played once stops sequencing there.
#pragma once

#include "platform/midi/midi_file.h"

// Where a piece's events go: a synthesiser that renders the frames between them, or a
// MIDI output that plays them as they come.
class MidiEventSink {
public:
    virtual void Send(const MidiSong& song, const MidiEvent& event) = 0;
    // Lets every sounding note go, held or not; notes fade as their sounds release.
    virtual void ReleaseNotes() = 0;
    // Cuts every sound at once and returns all channels to their General MIDI defaults.
    virtual void Silence() = 0;
    // `frameCount` frames pass with no event among them.
    virtual void Advance(int frameCount) = 0;

protected:
    ~MidiEventSink() = default;
};

class MidiPlayback {
public:
    // `frameRate` frames make one second: a synthesiser's sample rate, or a clock's units.
    MidiPlayback(MidiSong song, int frameRate);

    // Plays from the start of the piece.
    void Start(bool loop);
    // Lets `frameCount` frames pass, sending the events that fall within them. true when
    // a piece played once reached its end in these frames.
    bool Play(MidiEventSink& sink, int frameCount);

    // Goes on from `frame` of the current pass: every sound cut, the non-note events
    // before it sent again, the notes from it on played.
    void Seek(MidiEventSink& sink, int64_t frame);

    // Frames until the next event or the end, at most `limit`; `limit` when not sequencing.
    int FramesToNextStop(int limit) const;

    bool sequencing() const { return sequencing_; }
    int64_t passFrame() const { return passFrame_; }
    int64_t endFrame() const { return times_.endFrame; }

private:
    void SendDueEvents(MidiEventSink& sink);
    bool EndPass(MidiEventSink& sink);

    MidiSong song_;
    MidiFrameTimes times_;
    size_t nextEvent_ = 0;
    int64_t passFrame_ = 0; // frames since the current pass through the piece began
    bool loop_ = false;
    bool sequencing_ = false;
};
