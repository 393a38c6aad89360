// Graphics' place in the subsystem table.
#pragma once

// Fills graphics' slot: start-up, shut-down, repaint, the pump's front-screen refresh,
// and the device release and rebuild around a full screen's deactivation.
void RegisterGraphicsSubsystem();
