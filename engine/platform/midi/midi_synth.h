// The software synthesiser a MIDI piece plays through: General MIDI sounds from a
// SoundFont, rendered on demand and added into 16-bit stereo frames, never through an
// audio driver of its own.
#pragma once

#include "platform/midi/midi_file.h"

#include <cstdint>
#include <string>

struct MidiSynth;

// The SoundFont used: the file named by KORVEX_SOUNDFONT when that is set, otherwise
// the system's General MIDI SoundFont; empty when there is none.
std::string MidiSoundFontPath();

// A synthesiser at `sampleRate` with the SoundFont `soundFont` loaded, or null when
// the path is empty or the SoundFont cannot be loaded.
MidiSynth* CreateMidiSynth(const std::string& soundFont, int sampleRate);
void DeleteMidiSynth(MidiSynth* synth);

void MidiSynthSend(MidiSynth* synth, const MidiSong& song, const MidiEvent& event);
// Lets every sounding note go, held or not; notes fade as their sounds release.
void MidiSynthReleaseNotes(MidiSynth* synth);
// Cuts every sound at once and returns all channels to their General MIDI defaults.
void MidiSynthSilence(MidiSynth* synth);
// Renders the next frames and adds them (with saturation) into `stereoFrames`.
void MidiSynthMix(MidiSynth* synth, int16_t* stereoFrames, int frameCount);
