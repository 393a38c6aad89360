// The calls through which MIDI music reaches the system's MIDI output, and the two the
// engine answers for it: the end of a piece and the player's music volume. The Windows
// build fills the table with winmm's midiOut calls; tests fill it with a recorder.
#pragma once

#include <cstdint>
#include <span>

struct MidiOutCalls {
    bool (*open)();                                        // the default output; false when there is none
    void (*shortMessage)(uint32_t message);                // status | data1 << 8 | data2 << 16
    void (*longMessage)(std::span<const uint8_t> message); // a system-exclusive message, F0 .. F7
    void (*reset)();                                       // every note on every channel off at once
    void (*close)();
    void (*postEnd)(int device); // a piece played once has ended: the MusicEnd window message
    double (*musicGain)();       // the player's music volume as an amplitude factor, 0 .. 1
};

// winmm's midiOut calls on the default MIDI output (the MIDI mapper), the engine's
// MusicEnd message and the mixer's music volume.
const MidiOutCalls& SystemMidiOutCalls();

// Plays every later piece through `calls` instead of the system's output (tests give a
// recorder); the piece open, if any, is closed first. Windows only, like the sequencer
// that uses the table.
void ReplaceMidiOutCalls(const MidiOutCalls& calls);
