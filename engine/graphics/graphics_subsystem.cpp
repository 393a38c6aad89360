// Graphics' hooks in the subsystem table: start-up opens the device and draws to the
// back screen, shut-down closes it, the main window's repaint and pump present, and a
// deactivated full screen gives its device up until activation rebuilds it.
#include "graphics/graphics_subsystem.h"

#include <korvex/graphics.h>

#include "core/subsystem_table.h"
#include "graphics/device_setup.h"
#include "graphics/draw_target.h"
#include "graphics/frame_times.h"

namespace {

int StartGraphics()
{
    SetGraphicsRestoreRoutine(nullptr);
    if (OpenGraphics() != 0) return -1;
    SetDrawTarget(-2);
    ForgetFrameTimes();
    return 0;
}

void RebuildLostDevice()
{
    if (GraphicsDeviceLost()) RebuildAfterDeviceLoss();
}

void Repaint() { RepresentFrame(); }

} // namespace

void RegisterGraphicsSubsystem()
{
    RegisterSubsystem(SubsystemSlot::Graphics, {.start = StartGraphics,
                                                .stop = CloseGraphics,
                                                .releaseDevice = ReleaseLostDevice,
                                                .rebuildDevice = RebuildLostDevice,
                                                .repaint = Repaint,
                                                .pumpService = RefreshFrontScreen});
}
