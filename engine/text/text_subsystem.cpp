// Text's place in the engine: the fonts live on the render device, so the graphics
// subsystem starts them when it opens, ends them before it closes and makes them again
// after a lost device was rebuilt.
#include "text/text_subsystem.h"

#include "graphics/device_setup.h"

void RegisterTextSubsystem()
{
    RegisterDeviceCompanion({.opened = FontStartup, .closing = FontShutdown, .rebuilt = RecreateAllFonts});
}
