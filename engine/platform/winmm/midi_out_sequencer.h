// The MIDI sequencer over the system's MIDI output: the open piece and the output it
// plays through, timed by the clock its caller passes in (microseconds), so that a
// thread plays it in real time and tests step it. One piece is open at a time; opening
// another closes it. The caller holds one lock around every call.
#pragma once

#include "platform/midi/midi_playback.h"
#include "platform/platform_midi.h"
#include "platform/winmm/midi_out_sink.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

class MidiOutSequencer {
public:
    static constexpr int kFramesPerSecond = 1000000; // a piece's frames are microseconds
    static constexpr int64_t kNoDeadline = std::numeric_limits<int64_t>::max();

    explicit MidiOutSequencer(const MidiOutCalls& calls);

    // Opens the system's MIDI output when it is not open yet; false when there is none.
    bool OpenOutput();
    // The calls of PlatformMidi*, with the clock's time `now` where time matters.
    int Open(const std::string& path, MidiOpenProblem& problem);
    bool Play(int device, bool loop, int64_t now);
    void Close(int device);
    bool SetPaused(int device, bool paused, int64_t now);
    bool SetVolume(int device, int attenuation);
    long long Position(int device, int64_t now);
    long long Length(int device) const;
    bool Seek(int device, long long milliseconds, int64_t now);
    // Silences and closes the output.
    void Shutdown();

    // Sends what is due up to `now` (posting the end of a piece played once) and follows
    // the player's music volume. The time to be called again: just after the next event
    // or the end, and within kLongestWait for the volume; kNoDeadline when nothing plays.
    int64_t Service(int64_t now);
    static constexpr int kLongestWait = 10000;

private:
    void CatchUp(int64_t now);
    void ApplyGain();
    void ReplacePiece(std::unique_ptr<MidiPlayback> piece);
    bool IsOpen(int device) const { return device > 0 && device == device_ && playback_; }

    const MidiOutCalls* calls_;
    MidiOutSink sink_;
    bool outputOpen_ = false;
    std::unique_ptr<MidiPlayback> playback_; // the open piece
    int device_ = 0;                         // its id, 0 when none is open
    int lastDevice_ = 0;
    bool paused_ = false;
    int attenuation_ = 0; // the open piece's volume, hundredths of a decibel
    int64_t clock_ = 0;   // the time up to which the piece has been played
};
