// Background music: the file is read into a music handle and played as MIDI through
// the sequencer; a file the sequencer refuses is played as a stream sound instead.
#include <korvex/sound.h>

#include "platform/platform_midi.h"
#include "sound/music.h"
#include "sound/sound_state.h"

namespace {

enum class MusicKind { MusicHandle, Sound };

// The current background music (handle 0 when none).
struct CurrentMusic {
    Handle handle = 0;
    MusicKind kind = MusicKind::MusicHandle;
};

CurrentMusic current;

void DeleteCurrentMusic()
{
    if (current.handle == 0) return;
    if (current.kind == MusicKind::Sound) DeleteSound(current.handle);
    else DeleteMusicHandle(current.handle);
    current.handle = 0;
}

// A stream sound's buffers play at the music volume.
void JoinMusicGroup(Handle handle)
{
    std::lock_guard guard(Sound().lock);
    SoundData* data = FindSound(handle);
    if (data == nullptr) return;
    for (const SoundBuffer& buffer : data->buffers)
        if (buffer.valid != 0 && buffer.buffer != nullptr) PlatformMixerSetGroup(buffer.buffer, MixerGroup::Music);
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
    JoinMusicGroup(handle);
    return StartSound(handle, playType, 1);
}

} // namespace

int PlayBackgroundMusic(const char* path, int playType)
{
    DeleteCurrentMusic();
    const Handle handle = LoadMusicMem(path);
    if (handle == -1) return -1;
    current = {handle, MusicKind::MusicHandle};
    if (StartMusicHandle(handle, playType) == 0) return 0;
    DeleteCurrentMusic();
    return PlayAsStreamSound(path, playType);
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
    return MusicHandleState(current.handle) == 1 ? 1 : 0;
}

void MusicShutdown()
{
    StopBackgroundMusic();
    DeleteAllMusicHandles();
    DeleteMusicTemporaryFile();
    PlatformMidiShutdown();
    ForgetPreparedMusic();
}
