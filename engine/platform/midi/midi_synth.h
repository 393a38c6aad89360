// The software synthesiser a MIDI piece plays through: General MIDI sounds from a
// SoundFont, rendered on demand and added into 16-bit stereo frames, never through an
// audio driver of its own.
#pragma once

#include "platform/midi/midi_file.h"

#include <cstdint>
#include <string>
#include <vector>

struct MidiSynth;

// The SoundFont used: the file named by KORVEX_SOUNDFONT when that is set and is a
// SoundFont, otherwise the system's General MIDI SoundFont; empty when there is none.
std::string MidiSoundFontPath();

// The same choice with what was passed over: KORVEX_SOUNDFONT's file when it is set
// but cannot be used, and why ("cannot be read (No such file or directory)", "is not
// a SoundFont").
struct MidiSoundFontChoice {
    std::string path;
    std::string refused;
    std::string refusedBecause;
};
MidiSoundFontChoice ChooseMidiSoundFont();
// The system's SoundFonts, looked for in this order when KORVEX_SOUNDFONT gives none;
// tests replace the list to play a system without one.
const std::vector<std::string>& MidiSystemSoundFonts();
void SetMidiSystemSoundFonts(std::vector<std::string> paths);

// A synthesiser at `sampleRate` with the SoundFont `soundFont` loaded, or null when
// the path is empty or the SoundFont cannot be loaded.
MidiSynth* CreateMidiSynth(const std::string& soundFont, int sampleRate);
void DeleteMidiSynth(MidiSynth* synth);

void MidiSynthSend(MidiSynth* synth, const MidiSong& song, const MidiEvent& event);
// Lets every sounding note go, held or not; notes fade as their sounds release.
void MidiSynthReleaseNotes(MidiSynth* synth);
// The synthesiser's output gain times 10^(attenuation / 2000): -10000 hundredths of a
// decibel silence it, 0 gives its own gain back.
void MidiSynthSetAttenuation(MidiSynth* synth, int attenuation);
// Cuts every sound at once and returns all channels to their General MIDI defaults.
void MidiSynthSilence(MidiSynth* synth);
// Renders the next frames and adds them (with saturation) into `stereoFrames`.
void MidiSynthMix(MidiSynth* synth, int16_t* stereoFrames, int frameCount);
