// Pausing, resuming, the volume and the position of the background music: the MIDI
// piece through the sequencer, or the stream sound a piece of another format plays as.
#include <korvex/sound.h>

#include "core/last_error.h"
#include "sound/music.h"
#include "sound/sound_controls.h"
#include "sound/sound_levels.h"
#include "sound/sound_state.h"

namespace {

// True when the current music plays as a stream sound rather than through the MIDI sequencer.
bool PlaysAsSound() { return CurrentBackgroundMusic().kind == MusicKind::Sound; }

// Whether a piece is open, playing or paused; otherwise the error text says why.
bool MusicIsOpen(const char* call)
{
    // A paused piece counts as open, so resuming and the getters still work on it; a stream sound
    // is asked about its own pause.
    const bool open = CurrentBackgroundMusic().handle != 0 &&
                      (IsBackgroundMusicPlaying() == 1 || IsMidiMusicPaused() ||
                       (PlaysAsSound() && IsSoundPaused(CurrentBackgroundMusic().handle)));
    if (open) return true;
    // A stopped sound system is reported in place of the missing music.
    if (!Sound().running) SetLastErrorText("%s: the sound system is not running", call);
    else SetLastErrorText("%s: no background music is playing", call);
    return false;
}

bool MusicIsPaused() { return PlaysAsSound() ? IsSoundPaused(CurrentBackgroundMusic().handle) : IsMidiMusicPaused(); }

} // namespace

int PauseBackgroundMusic()
{
    constexpr const char* kCall = "PauseBackgroundMusic";
    if (!MusicIsOpen(kCall)) return -1;
    // Pausing music that is already paused is an error, not a no-op.
    if (MusicIsPaused()) return SetLastErrorText("%s: the background music is paused already", kCall);
    if (PlaysAsSound()) return PauseSoundFor(kCall, CurrentBackgroundMusic().handle);
    // PauseMidiMusic fails once the sequencer no longer plays, for example after the piece's end
    // reached the message pump.
    return PauseMidiMusic(true) ? 0 : SetLastErrorText("%s: no background music is playing", kCall);
}

int ResumeBackgroundMusic()
{
    constexpr const char* kCall = "ResumeBackgroundMusic";
    if (!MusicIsOpen(kCall)) return -1;
    // Resuming music that is not paused is an error.
    if (!MusicIsPaused()) return SetLastErrorText("%s: the background music is not paused", kCall);
    if (PlaysAsSound()) return ResumeSoundFor(kCall, CurrentBackgroundMusic().handle);
    return PauseMidiMusic(false) ? 0 : SetLastErrorText("%s: no background music is playing", kCall);
}

int SetBackgroundMusicVolume(int volume)
{
    constexpr const char* kCall = "SetBackgroundMusicVolume";
    if (!MusicIsOpen(kCall)) return -1;
    // The same 0..kFullVolumeLevel range holds for both paths and is checked here once.
    if (volume < 0 || volume > kFullVolumeLevel) return SetLastErrorText("%s: volume %d out of range 0..255", kCall, volume);
    if (PlaysAsSound()) return SetSoundVolumeFor(kCall, CurrentBackgroundMusic().handle, volume);
    return SetMidiMusicVolume(volume) ? 0 : SetLastErrorText("%s: no background music is playing", kCall);
}

int GetBackgroundMusicVolume()
{
    if (!MusicIsOpen("GetBackgroundMusicVolume")) return -1;
    // The result comes from whichever path plays the music.
    return PlaysAsSound() ? GetSoundVolume(CurrentBackgroundMusic().handle) : MidiMusicVolume();
}

int GetBackgroundMusicPosition()
{
    constexpr const char* kCall = "GetBackgroundMusicPosition";
    if (!MusicIsOpen(kCall)) return -1;
    if (PlaysAsSound()) return GetSoundPositionMillisecondsFor(kCall, CurrentBackgroundMusic().handle);
    // The sequencer's millisecond position is narrowed to int.
    return int(MidiMusicPosition());
}

int SetBackgroundMusicPosition(int milliseconds)
{
    constexpr const char* kCall = "SetBackgroundMusicPosition";
    if (!MusicIsOpen(kCall)) return -1;
    // A stream sound's position is range-checked by the helper; a MIDI position is checked here
    // against the piece's length.
    if (PlaysAsSound()) return SetSoundPositionMillisecondsFor(kCall, CurrentBackgroundMusic().handle, milliseconds);
    const long long length = MidiMusicLength();
    // Both ends are allowed: 0 and exactly the length in milliseconds both pass.
    if (milliseconds < 0 || milliseconds > length)
        return SetLastErrorText("%s: %d ms out of range 0..%lld ms", kCall, milliseconds, length);
    return SeekMidiMusic(milliseconds) ? 0 : SetLastErrorText("%s: the piece has ended", kCall);
}
