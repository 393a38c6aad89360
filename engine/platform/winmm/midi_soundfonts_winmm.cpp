// SoundFonts on Windows: the system's MIDI output makes the sounds, so no SoundFont is
// looked for or used, whatever KORVEX_SOUNDFONT names, and the system lists none unless
// a test gives a list.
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
