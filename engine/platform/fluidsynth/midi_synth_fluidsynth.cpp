// The MIDI synthesiser on FluidSynth (libfluidsynth): one synth with the General MIDI
// SoundFont, no audio driver; the mixer pulls its frames. FluidSynth's own log is
// switched off, since failures are reported to the engine by the callers.
#include "platform/midi/midi_synth.h"

#include "platform/platform_disk.h"
#include "platform/platform_file_io.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

struct MidiSynth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

namespace {

constexpr int kMidiChannels = 16;
constexpr int kControllerSustain = 64;
constexpr int kControllerSostenuto = 66;
constexpr int kRenderStretch = 256;
// Voices, not notes (a note may sound several). The game's busiest tune peaks at 170
// with FluidSynth's default of 256, most of them fading tails; 64 keep it whole to the
// ear at a third of the processor time (about 2% of one core).
constexpr int kPolyphony = 64;
// The synthesiser's output gain (FluidSynth's default is 0.2). At 0.5 the tunes sit
// about 8 dB under the effects in play: measured over the whole-game replay, music
// alone at -24 dBFS RMS against -16 dBFS where the fighting is.
constexpr double kSynthGain = 0.5;
constexpr int kSilentAttenuation = -10000;

std::vector<std::string>& SystemSoundFonts()
{
    static std::vector<std::string> paths{"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
    return paths;
}

// Why a file named as a SoundFont cannot be used, or "" when it can.
std::string SoundFontProblem(const std::string& path)
{
    const int descriptor = PlatformOpenForReading(path);
    if (descriptor < 0) return "cannot be read (" + PlatformLastFileError() + ")";
    PlatformCloseDescriptor(descriptor);
    return fluid_is_soundfont(path.c_str()) ? "" : "is not a SoundFont";
}

void SilenceFluidSynthLog()
{
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, nullptr, nullptr);
}

int16_t SaturatedSum(int16_t mixed, float added)
{
    const long sum = long(mixed) + std::lrint(added * 32767.0f);
    return int16_t(std::clamp(sum, -32768L, 32767L));
}

} // namespace

MidiSoundFontChoice ChooseMidiSoundFont()
{
    SilenceFluidSynthLog();
    MidiSoundFontChoice choice;
    const char* named = std::getenv("KORVEX_SOUNDFONT");
    if (named != nullptr && named[0] != '\0') {
        choice.refusedBecause = SoundFontProblem(named);
        if (choice.refusedBecause.empty()) return {named, "", ""};
        choice.refused = named;
    }
    for (const std::string& path : SystemSoundFonts()) {
        if (!fluid_is_soundfont(path.c_str())) continue;
        choice.path = path;
        break;
    }
    return choice;
}

std::string MidiSoundFontPath() { return ChooseMidiSoundFont().path; }

const std::vector<std::string>& MidiSystemSoundFonts() { return SystemSoundFonts(); }

void SetMidiSystemSoundFonts(std::vector<std::string> paths) { SystemSoundFonts() = std::move(paths); }

MidiSynth* CreateMidiSynth(const std::string& soundFont, int sampleRate)
{
    SilenceFluidSynthLog();
    if (soundFont.empty()) return nullptr;
    auto* midi = new MidiSynth;
    midi->settings = new_fluid_settings();
    if (midi->settings != nullptr) {
        fluid_settings_setnum(midi->settings, "synth.sample-rate", double(sampleRate));
        fluid_settings_setint(midi->settings, "synth.polyphony", kPolyphony);
        fluid_settings_setnum(midi->settings, "synth.gain", kSynthGain);
        midi->synth = new_fluid_synth(midi->settings);
    }
    if (midi->synth == nullptr || fluid_synth_sfload(midi->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        DeleteMidiSynth(midi);
        return nullptr;
    }
    return midi;
}

void DeleteMidiSynth(MidiSynth* synth)
{
    if (synth == nullptr) return;
    if (synth->synth != nullptr) delete_fluid_synth(synth->synth);
    if (synth->settings != nullptr) delete_fluid_settings(synth->settings);
    delete synth;
}

void MidiSynthSend(MidiSynth* synth, const MidiSong& song, const MidiEvent& event)
{
    fluid_synth_t* fluid = synth->synth;
    const int channel = event.status & 0x0F;
    switch (event.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(fluid, channel, event.data1); break;
    case 0x90:
        if (event.data2 == 0) fluid_synth_noteoff(fluid, channel, event.data1);
        else fluid_synth_noteon(fluid, channel, event.data1, event.data2);
        break;
    case 0xA0: fluid_synth_key_pressure(fluid, channel, event.data1, event.data2); break;
    case 0xB0: fluid_synth_cc(fluid, channel, event.data1, event.data2); break;
    case 0xC0: fluid_synth_program_change(fluid, channel, event.data1); break;
    case 0xD0: fluid_synth_channel_pressure(fluid, channel, event.data1); break;
    case 0xE0: fluid_synth_pitch_bend(fluid, channel, event.data1 | (event.data2 << 7)); break;
    default:
        fluid_synth_sysex(fluid, reinterpret_cast<const char*>(song.sysexData.data()) + event.sysexOffset,
                          int(event.sysexLength), nullptr, nullptr, nullptr, 0);
        break;
    }
}

void MidiSynthReleaseNotes(MidiSynth* synth)
{
    for (int channel = 0; channel < kMidiChannels; ++channel) {
        fluid_synth_cc(synth->synth, channel, kControllerSustain, 0);
        fluid_synth_cc(synth->synth, channel, kControllerSostenuto, 0);
    }
    fluid_synth_all_notes_off(synth->synth, -1);
}

void MidiSynthSetAttenuation(MidiSynth* synth, int attenuation)
{
    const double factor = attenuation <= kSilentAttenuation ? 0.0 : std::pow(10.0, attenuation / 2000.0);
    fluid_synth_set_gain(synth->synth, float(kSynthGain * factor));
}

void MidiSynthSilence(MidiSynth* synth)
{
    fluid_synth_all_sounds_off(synth->synth, -1);
    fluid_synth_system_reset(synth->synth);
}

void MidiSynthMix(MidiSynth* synth, int16_t* stereoFrames, int frameCount)
{
    std::array<float, kRenderStretch> left{}, right{};
    while (frameCount > 0) {
        const int stretch = std::min(frameCount, kRenderStretch);
        fluid_synth_write_float(synth->synth, stretch, left.data(), 0, 1, right.data(), 0, 1);
        for (int i = 0; i < stretch; ++i) {
            stereoFrames[2 * i] = SaturatedSum(stereoFrames[2 * i], left[size_t(i)]);
            stereoFrames[2 * i + 1] = SaturatedSum(stereoFrames[2 * i + 1], right[size_t(i)]);
        }
        stereoFrames += 2 * stretch;
        frameCount -= stretch;
    }
}
