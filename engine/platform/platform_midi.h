// The MIDI sequencer: plays a General MIDI file through a software synthesiser as one
// more source of the mixer (on Windows through the system's MIDI output instead, outside
// the mixer: docs/windows-music.md). One piece is open at a time; opening another closes it.
#pragma once

#include <string>

enum class MidiOpenProblem {
    None,
    Unreadable,     // the file cannot be read
    NotMidi,        // no MIDI file, or one holding nothing to play
    TooLong,        // the piece lasts more than a day
    NoSoundFont,    // no General MIDI SoundFont could be loaded
    NoAudioOutput,  // the mixer has no output to play into (on Windows: there is no MIDI output)
};

// Starts making the synthesiser and loading its SoundFont on a worker thread, once the
// mixer runs, so that the first open finds it made; nothing when it is made already.
// On Windows it opens the system's MIDI output (quietly, when there is none).
void PlatformMidiPrepare();
// Reads the file and readies it to play: a device id (> 0), or -1 and the reason.
int PlatformMidiOpen(const std::string& path, MidiOpenProblem& problem);
// Plays the device's piece from its start: false for a device not open. A looping piece
// starts again at the very frame it ends; a piece played once stops sequencing there
// (its last sounds fade) and a MusicEnd window message with the device id is posted.
bool PlatformMidiPlay(int device, bool loop);
// Closes the device; its sound stops within the block the mixer is making.
void PlatformMidiClose(int device);
// Holds the device's piece where it is (nothing of it is rendered, so every sounding
// note goes on from the very sample when it is let go again; a MIDI output cannot hold
// a note, so there every sound is cut and the piece goes on with its next notes), or
// lets it go on.
// false for a device not open.
bool PlatformMidiSetPaused(int device, bool paused);
// The piece's volume in hundredths of a decibel, -10000 (silent) .. 0 (the
// synthesiser's own gain, where every piece starts). false for a device not open.
bool PlatformMidiSetVolume(int device, int attenuation);
// Milliseconds from the start of the current pass through the piece, and the piece's
// length; -1 for a device not open.
long long PlatformMidiPosition(int device);
long long PlatformMidiLength(int device);
// Moves the piece to `milliseconds` into it (0 .. its length): every sound is cut, the
// controllers, programs and other non-note events before that time are sent again so
// the instruments are as they would be there, and the notes from that time on play.
// false for a device not open or a piece played once that has ended.
bool PlatformMidiSeek(int device, long long milliseconds);
// Leaves the mixer and frees the synthesiser and its SoundFont.
void PlatformMidiShutdown();
