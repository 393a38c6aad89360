// The game's sound and music calls with the record the trace reads.
#include "sound_calls.h"

#include "sounds.h"

#include "screens/notice_overlay.h"

#include <korvex/core.h>
#include <korvex/sound.h>

#include <cstdio>
#include <cstring>

namespace {

std::vector<const char*> startedSounds;
const char* currentTune = "";
bool silent_music_told = false;

// A tune that cannot play for want of a SoundFont leaves the music silent all game:
// said once, on standard error and in a notice.
void TellWhenMusicIsSilent()
{
    constexpr const char* kNoSoundFont = "PlayBackgroundMusic: no General MIDI SoundFont";
    if (silent_music_told || std::strncmp(GetLastErrorText(), kNoSoundFont, std::strlen(kNoSoundFont)) != 0) return;
    silent_music_told = true;
    std::fprintf(stderr, "vellantor: the music is silent: %s\n", GetLastErrorText());
    ShowNotice(NoticeKind::SoundFontMissing, "No General MIDI SoundFont (timgm6mb-soundfont)");
}

void StartEffect(const int& handle, int playType)
{
    const char* name = SoundFileName(&handle);
    if (name != nullptr) startedSounds.push_back(name);
    StartSound(handle, playType, 1);
}

void PlayTune(const char* file, int playType)
{
    currentTune = file;
    if (PlayBackgroundMusic(file, playType) != 0) TellWhenMusicIsSilent();
}

} // namespace

void PlayEffect(const int& handle) { StartEffect(handle, kPlayBackground); }

void PlayLoopingEffect(const int& handle) { StartEffect(handle, kPlayLoop); }

void StopEffect(const int& handle) { StopSound(handle); }

void PlayTuneOnce(const char* file) { PlayTune(file, kPlayBackground); }

void PlayLoopingTune(const char* file) { PlayTune(file, kPlayLoop); }

void StopTune()
{
    currentTune = "";
    StopBackgroundMusic();
}

const std::vector<const char*>& StartedSounds() { return startedSounds; }

void ClearStartedSounds() { startedSounds.clear(); }

const char* CurrentTune() { return currentTune; }
