// Background music: the file is read into a music handle and played as MIDI through
// the sequencer; a file the sequencer refuses is played as a stream sound instead.
#include <korvex/sound.h>

#include "core/last_error.h"
#include "platform/platform_midi.h"
#include "sound/music.h"
#include "sound/sound_state.h"

namespace {

CurrentMusic current;

void DeleteCurrentMusic()
{
    if (current.handle == 0) return;
    if (current.kind == MusicKind::Sound) DeleteSound(current.handle);
    else DeleteMusicHandle(current.handle);
    current.handle = 0;
}

// The stream fallback: the file loaded as one stream sound, kept current even when
// it does not start, so that stopping the music deletes it.
int PlayAsStreamSound(const char* path, int playType)
{
    const int mode = Sound().SoundCreateMode;
    SetSoundCreateMode(kSoundStreamFromImage);
    const Handle handle = LoadSoundFile(path, 1, -1);
    SetSoundCreateMode(mode);
    if (handle == -1) return -1;
    current = {handle, MusicKind::Sound};
    SetSoundVolumeGroup(handle, kSoundGroupMusic);
    return StartSound(handle, playType, 1);
}

} // namespace

const CurrentMusic& CurrentBackgroundMusic() { return current; }

int PlayBackgroundMusic(const char* path, int playType)
{
    if (path == nullptr) return SetLastErrorText("PlayBackgroundMusic: no path given");
    DeleteCurrentMusic();
    const Handle handle = LoadMusicMem(path);
    if (handle == -1) {
        if (!Sound().running) SetLastErrorText("PlayBackgroundMusic: the sound system is not running");
        return -1;
    }
    current = {handle, MusicKind::MusicHandle};
    const int started = StartMusicHandle(handle, playType);
    if (started == 0) return 0;
    DeleteCurrentMusic();
    if (PlayAsStreamSound(path, playType) == 0) return 0;
    if (started != kMusicNoSoundFont) return -1;
    return SetLastErrorText("PlayBackgroundMusic: no General MIDI SoundFont to play %s: %s", path,
                            SoundFontsLookedFor().c_str());
}

int StopBackgroundMusic()
{
    if (current.handle == 0) return 0;
    if (current.kind == MusicKind::Sound) StopSound(current.handle);
    else StopMusicHandle(current.handle);
    DeleteCurrentMusic();
    return 0;
}

int IsBackgroundMusicPlaying()
{
    if (current.handle == 0) return 0;
    if (current.kind == MusicKind::Sound) return IsSoundPlaying(current.handle);
    return MusicHandleState(current.handle) == 1 && !IsMidiMusicPaused() ? 1 : 0;
}

void MusicShutdown()
{
    StopBackgroundMusic();
    DeleteAllMusicHandles();
    DeleteMusicTemporaryFile();
    PlatformMidiShutdown();
    ForgetSoundFontReport();
    ForgetPreparedMusic();
}
