// Where the mix goes: the audio device, or the program itself when it chose to pull
// the output before start-up (headless runs, rendering a game's audio to a file), and
// the observer that sees each finished block either way.
#include <korvex/sound.h>

#include "core/run_state.h"
#include "platform/midi/midi_synth.h"
#include "platform/platform_mixer.h"
#include "sound/sound_state.h"

int SetSoundOutputPulled(int pulled)
{
    const RunState& run = CurrentRunState();
    if (Sound().running || run.initialised || run.starting) return -1;
    PlatformMixerSetOffline(pulled != 0);
    return 0;
}

int PullSoundOutput(int16_t* stereoFrames, int frameCount)
{
    if (!Sound().running || !PlatformMixerIsOffline()) return -1;
    if (stereoFrames == nullptr || frameCount < 0) return -1;
    PlatformMixerPull(stereoFrames, frameCount);
    return 0;
}

int SoundOutputSampleRate() { return Sound().running ? PlatformMixerSampleRate() : -1; }

int SetSoundOutputObserver(SoundOutputObserver observer, void* userData)
{
    if (!Sound().running) return -1;
    PlatformMixerSetObserver(observer, userData);
    return 0;
}

std::string SoundFontPath() { return MidiSoundFontPath(); }

int SetEffectsVolume(int percent)
{
    if (percent < 0 || percent > 100) return -1;
    PlatformMixerSetGroupVolume(MixerGroup::Effects, percent);
    return 0;
}

int SetMusicVolume(int percent)
{
    if (percent < 0 || percent > 100) return -1;
    PlatformMixerSetGroupVolume(MixerGroup::Music, percent);
    return 0;
}
