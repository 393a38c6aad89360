// The MIDI sequencer: plays a General MIDI file through a software synthesiser as one
// more source of the mixer. One piece is open at a time; opening another closes it.
#pragma once

#include <string>

enum class MidiOpenProblem {
    None,
    Unreadable,     // the file cannot be read
    NotMidi,        // no MIDI file, or one holding nothing to play
    TooLong,        // the piece lasts more than a day
    NoSoundFont,    // no General MIDI SoundFont could be loaded
    NoAudioOutput,  // the mixer has no output to play into
};

// Starts making the synthesiser and loading its SoundFont on a worker thread, once the
// mixer runs, so that the first open finds it made; nothing when it is made already.
void PlatformMidiPrepare();
// Reads the file and readies it to play: a device id (> 0), or -1 and the reason.
int PlatformMidiOpen(const std::string& path, MidiOpenProblem& problem);
// Plays the device's piece from its start: false for a device not open. A looping piece
// starts again at the very frame it ends; a piece played once stops sequencing there
// (its last sounds fade) and a MusicEnd window message with the device id is posted.
bool PlatformMidiPlay(int device, bool loop);
// Closes the device; its sound stops within the block the mixer is making.
void PlatformMidiClose(int device);
// Leaves the mixer and frees the synthesiser and its SoundFont.
void PlatformMidiShutdown();
