// A MIDI file read from disk into a song, with the reason a sequencer gives when it
// cannot play it.
#pragma once

#include "platform/midi/midi_file.h"
#include "platform/platform_midi.h"

#include <string>

// None with `song` filled; Unreadable, NotMidi or TooLong otherwise.
MidiOpenProblem ReadMidiSongFile(const std::string& path, MidiSong& song);
