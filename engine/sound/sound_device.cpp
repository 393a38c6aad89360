// The audio device as a game sees it (whether a device plays the sound, why not, how
// many times it fell silent) and the log line each change gets. The platform's
// device watch changes the state on its own threads; the log is written here, on
// the main thread, so each loss is told once, where the game's other lines are.
#include "sound/sound_device.h"

#include "core/log.h"
#include "platform/platform_mixer.h"
#include <korvex/sound.h>

namespace {

struct DeviceReport {
    int silencesLogged = 0;
    bool silentLogged = false;
};

DeviceReport report;

} // namespace

void StartSoundDeviceReport()
{
    report = DeviceReport{};
    LogSoundDeviceChanges();
}

void LogSoundDeviceChanges()
{
    const int silences = PlatformMixerSilenceCount();
    const bool silent = PlatformMixerOutput() != MixerOutput::Device;
    if (silences > report.silencesLogged) {
        LogPrintf("no audio device: %s; playing on silently", PlatformMixerSilenceReason().c_str());
        report.silentLogged = true;
    }
    if (report.silentLogged && !silent) LogWrite("audio device back: the sound plays again\n");
    report.silencesLogged = silences;
    report.silentLogged = silent;
}

int GetSoundDeviceState()
{
    switch (PlatformMixerOutput()) {
    case MixerOutput::Device: return kSoundDevicePlaying;
    case MixerOutput::Silent: return kSoundDeviceSilent;
    case MixerOutput::NoAudioSystem: return kSoundDeviceMissing;
    }
    return kSoundDevicePlaying;
}

std::string SoundDeviceFault() { return PlatformMixerSilenceReason(); }

int SoundDeviceFaultCount() { return PlatformMixerSilenceCount(); }
