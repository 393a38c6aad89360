// A build without a MIDI synthesiser: no SoundFont is ever chosen, so a MIDI piece
// fails to open as it does on a system without one (the sequencer logs the missing
// SoundFont and the engine's music calls report the failure), and no synthesiser is
// ever made. Every call below keeps that contract.
#include "platform/midi/midi_synth.h"

#include <utility>

namespace {

std::vector<std::string>& SystemSoundFonts()
{
    static std::vector<std::string> paths;
    return paths;
}

} // namespace

MidiSoundFontChoice ChooseMidiSoundFont() { return {}; }

std::string MidiSoundFontPath() { return {}; }

const std::vector<std::string>& MidiSystemSoundFonts() { return SystemSoundFonts(); }

void SetMidiSystemSoundFonts(std::vector<std::string> paths) { SystemSoundFonts() = std::move(paths); }

MidiSynth* CreateMidiSynth(const std::string&, int) { return nullptr; }

void DeleteMidiSynth(MidiSynth*) {}

void MidiSynthSend(MidiSynth*, const MidiSong&, const MidiEvent&) {}

void MidiSynthReleaseNotes(MidiSynth*) {}

void MidiSynthSetAttenuation(MidiSynth*, int) {}

void MidiSynthSilence(MidiSynth*) {}

void MidiSynthMix(MidiSynth*, int16_t*, int) {}
