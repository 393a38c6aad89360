// A MIDI output that records what the sequencer sends, with the time of the clock the
// test sets, in place of the system's output. The sequencer's thread may record while
// a test looks: both hold the recorder's lock.
#pragma once

#include "platform/winmm/midi_out_calls.h"

#include <cstdint>
#include <mutex>
#include <vector>

struct SentMidi {
    int64_t time = 0;
    uint32_t message = 0;       // a short message; 0 for a system-exclusive one
    std::vector<uint8_t> bytes; // the system-exclusive message, F0 .. F7
};

struct MidiOutRecorder {
    std::mutex lock;
    bool opens = true;
    double musicGain = 1.0;
    int64_t now = 0;
    std::vector<SentMidi> sent;
    int resets = 0;
    int closes = 0;
    std::vector<int> ends;
};

inline MidiOutRecorder& Recorder()
{
    static MidiOutRecorder recorder;
    return recorder;
}

// Runs `change` on the recorder under its lock.
template <typename Change>
auto Recorded(Change change)
{
    MidiOutRecorder& recorder = Recorder();
    std::lock_guard guard(recorder.lock);
    return change(recorder);
}

inline const MidiOutCalls& RecorderCalls()
{
    static const MidiOutCalls calls{
        [] { return Recorded([](MidiOutRecorder& r) { return r.opens; }); },
        [](uint32_t message) { Recorded([&](MidiOutRecorder& r) { r.sent.push_back({r.now, message, {}}); }); },
        [](std::span<const uint8_t> bytes) {
            Recorded([&](MidiOutRecorder& r) { r.sent.push_back({r.now, 0, {bytes.begin(), bytes.end()}}); });
        },
        [] { Recorded([](MidiOutRecorder& r) { ++r.resets; }); },
        [] { Recorded([](MidiOutRecorder& r) { ++r.closes; }); },
        [](int device) { Recorded([&](MidiOutRecorder& r) { r.ends.push_back(device); }); },
        [] { return Recorded([](MidiOutRecorder& r) { return r.musicGain; }); }};
    return calls;
}

// Forgets everything recorded and sets the output's answers back to their defaults.
inline void ClearRecorder()
{
    Recorded([](MidiOutRecorder& r) {
        r.opens = true;
        r.musicGain = 1.0;
        r.now = 0;
        r.sent.clear();
        r.resets = 0;
        r.closes = 0;
        r.ends.clear();
    });
}
