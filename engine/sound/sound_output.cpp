// Where the mix goes: the audio device, or the program itself when it chose to pull
// the output before start-up (headless runs, rendering a game's audio to a file), and
// the observer that sees each finished block either way.
#include <korvex/sound.h>

#include "core/last_error.h"
#include "core/run_state.h"
#include "platform/midi/midi_synth.h"
#include "platform/platform_mixer.h"
#include "sound/sound_state.h"

// Allowed only before start-up: once sound runs, or the run is starting or initialised, the choice
// is refused. Any nonzero value means pulled.
int SetSoundOutputPulled(int pulled)
{
    const RunState& run = CurrentRunState();
    if (Sound().running || run.initialised || run.starting)
        return SetLastErrorText("SetSoundOutputPulled: the engine has started; choose before EngineStartup");
    // Only the mixer's offline mode is set here; PullSoundOutput later refuses unless it is on.
    PlatformMixerSetOffline(pulled != 0);
    return 0;
}

// Checked in this order, so output playing on the device is reported before a missing buffer; a
// frame count of 0 is passed on to the mixer.
int PullSoundOutput(int16_t* stereoFrames, int frameCount)
{
    if (!Sound().running) return SetLastErrorText("PullSoundOutput: the sound system is not running");
    if (!PlatformMixerIsOffline()) return SetLastErrorText("PullSoundOutput: the output plays on the audio device, not pulled");
    if (stereoFrames == nullptr) return SetLastErrorText("PullSoundOutput: no frame buffer given");
    if (frameCount < 0) return SetLastErrorText("PullSoundOutput: frame count %d is negative", frameCount);
    PlatformMixerPull(stereoFrames, frameCount);
    return 0;
}

// The mixer's rate is returned only while sound runs.
int SoundOutputSampleRate()
{
    if (!Sound().running) return SetLastErrorText("SoundOutputSampleRate: the sound system is not running");
    return PlatformMixerSampleRate();
}

// The observer is handed to the mixer only while sound runs.
int SetSoundOutputObserver(SoundOutputObserver observer, void* userData)
{
    if (!Sound().running) return SetLastErrorText("SetSoundOutputObserver: the sound system is not running");
    PlatformMixerSetObserver(observer, userData);
    return 0;
}

std::string SoundFontPath() { return MidiSoundFontPath(); }

int SetEffectsVolume(int percent)
{
    // 0 and 100 are both accepted; effects and music set separate mixer groups.
    if (percent < 0 || percent > 100) return SetLastErrorText("SetEffectsVolume: volume %d out of range 0..100", percent);
    PlatformMixerSetGroupVolume(MixerGroup::Effects, percent);
    return 0;
}

int SetMusicVolume(int percent)
{
    if (percent < 0 || percent > 100) return SetLastErrorText("SetMusicVolume: volume %d out of range 0..100", percent);
    PlatformMixerSetGroupVolume(MixerGroup::Music, percent);
    return 0;
}
