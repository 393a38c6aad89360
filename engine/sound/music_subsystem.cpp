// Music's place in the engine's lifecycle: shut-down stops the music first of all, and
// the pump hands it the end of each MIDI piece played once.
#include "sound/music_subsystem.h"

#include "core/subsystem_table.h"
#include "sound/music.h"

void RegisterMusicSubsystem()
{
    RegisterSubsystem(SubsystemSlot::Music, {.stop = MusicShutdown, .musicEnd = HandleMciNotify});
}
