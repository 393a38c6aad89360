// A piece played through a MIDI output: each event becomes one of the output's short
// or system-exclusive messages as it comes. The loudness is set through every channel's
// volume controller, scaled by the sink's gain, because the device's own volume
// (midiOutSetVolume) is the whole device's, other programs' music too, on many systems.
#pragma once

#include "platform/midi/midi_playback.h"
#include "platform/winmm/midi_out_calls.h"

#include <array>

class MidiOutSink final : public MidiEventSink {
public:
    explicit MidiOutSink(const MidiOutCalls& calls);

    void Send(const MidiSong& song, const MidiEvent& event) override;
    void ReleaseNotes() override;
    void Silence() override;
    // The output plays in real time: nothing to do while frames pass.
    void Advance(int) override {}

    // Cuts every sounding note at once and keeps every controller as it is, so that a
    // held piece falls silent and goes on with its next notes.
    void CutSounds();
    // The amplitude factor every channel's volume is scaled by, 0 .. 1; the volumes are
    // sent again when it changes.
    void SetGain(double gain);

private:
    void SendControl(int channel, int controller, int value);
    void SendVolume(int channel);
    void SendAllVolumes();

    const MidiOutCalls* calls_;
    std::array<int, 16> volumes_{}; // each channel's volume controller as the piece set it
    double gain_ = 1.0;
};
