// EngineStartup: the one file that knows every subsystem. It fills core's subsystem
// table once, then runs core's start-up sequence, which calls them in its fixed order.
#include <korvex/core.h>

#include "core/lifecycle.h"
#include "graphics/graphics_subsystem.h"
#include "input/input_subsystem.h"
#include "sound/music_subsystem.h"
#include "sound/sound_subsystem.h"
#include "text/text_subsystem.h"

#include <mutex>

namespace {

void RegisterEngineSubsystems()
{
    RegisterInputSubsystem();
    RegisterSoundSubsystem();
    RegisterMusicSubsystem();
    RegisterGraphicsSubsystem();
    RegisterTextSubsystem();
}

} // namespace

int EngineStartup()
{
    static std::once_flag registered;
    std::call_once(registered, RegisterEngineSubsystems);
    return RunEngineStartup();
}
