// Background music: the file is read into a music handle and played as MIDI through
// the sequencer.
#include "sound/background_music.h"

#include "sound/music.h"

#include "platform/platform_midi.h"

namespace {

// The current background music (0 when none).
struct CurrentMusic {
    Handle handle = 0;
};

CurrentMusic current;

void DeleteCurrentMusic()
{
    if (current.handle != 0) DeleteMusicHandle(current.handle);
    current.handle = 0;
}

} // namespace

int PlayBackgroundMusic(const char* path, int playType)
{
    DeleteCurrentMusic();
    const Handle handle = LoadMusicMem(path);
    if (handle == -1) return -1;
    current.handle = handle;
    if (StartMusicHandle(handle, playType) == 0) return 0;
    DeleteCurrentMusic();
    return -1;
}

int StopBackgroundMusic()
{
    if (current.handle == 0) return 0;
    StopMusicHandle(current.handle);
    DeleteCurrentMusic();
    return 0;
}

int IsBackgroundMusicPlaying()
{
    if (current.handle == 0) return 0;
    return MusicHandleState(current.handle) == 1 ? 1 : 0;
}

void MusicShutdown()
{
    StopBackgroundMusic();
    DeleteAllMusicHandles();
    DeleteMusicTemporaryFile();
    PlatformMidiShutdown();
}
