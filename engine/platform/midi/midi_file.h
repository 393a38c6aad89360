// Standard MIDI files read into one time-ordered list of events with their tempo map,
// so that a sequencer can place every event on an exact sample frame and knows where
// a piece ends. Files are untrusted: every length is checked against the bytes that
// are really there, and a track that breaks off keeps the events read before the break.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct MidiEvent {
    int64_t tick = 0;
    uint8_t status = 0; // a channel message (0x80..0xEF) or 0xF0 for a system-exclusive message
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint32_t sysexOffset = 0; // system-exclusive bytes (without F0 and the closing F7) in MidiSong::sysexData
    uint32_t sysexLength = 0;
};

struct MidiTempoChange {
    int64_t tick = 0;
    uint32_t microsecondsPerQuarter = 500000;
};

struct MidiSong {
    int format = 0;
    int ticksPerQuarter = 0; // 0 when the file counts SMPTE time
    int ticksPerSecond = 0;  // SMPTE time: frames per second x ticks per frame
    std::vector<MidiEvent> events;        // in playing order
    std::vector<MidiTempoChange> tempos;  // in tick order, the first at tick 0
    std::vector<uint8_t> sysexData;
    int64_t endTick = 0;                  // the last end of track (or last event of a broken track)
    bool damaged = false;                 // some track broke off; the part before the break is kept
};

enum class MidiReadProblem {
    None,
    NotMidi,       // no header, or one this reader does not know
    NothingToPlay, // the piece lasts no time at all
    TooLong,       // the piece lasts more than a day
};

// Reads a standard MIDI file (also one wrapped in a RIFF "RMID" file). false, with the
// reason in `problem`, when the bytes are no MIDI file or hold nothing to play.
bool ReadMidiFile(std::span<const uint8_t> bytes, MidiSong& song, MidiReadProblem& problem);

// Seconds from the start of the piece to `tick`, through the tempo map.
double MidiTickSeconds(const MidiSong& song, int64_t tick);

// The sample frame of each event at `sampleRate`, and of the end of the piece.
struct MidiFrameTimes {
    std::vector<int64_t> eventFrames;
    int64_t endFrame = 0;
};
MidiFrameTimes MidiSongFrameTimes(const MidiSong& song, int sampleRate);
