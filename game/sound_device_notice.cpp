// The player's notice of a missing or lost audio device (see sound_device_notice.h).
#include "sound_device_notice.h"

#include "screens/notice_overlay.h"
#include <korvex/sound.h>

#include <cstdio>
#include <string>

namespace {

int faultsTold = 0;

// The one place the game tells the player that no audio device plays its sound.
void TellNoAudioDevice(const std::string& reason)
{
    std::fprintf(stderr, "vellantor: no audio device: %s; playing on silently\n", reason.c_str());
    ShowNotice(NoticeKind::NoAudioDevice, reason);
}

} // namespace

void NoticeSoundDevice()
{
    const int faults = SoundDeviceFaultCount();
    if (faults > faultsTold) TellNoAudioDevice(SoundDeviceFault());
    faultsTold = faults;
}
