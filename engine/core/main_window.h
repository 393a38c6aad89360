// The engine's main window: its creation at start-up, the message pump the game calls
// once per frame, activation and deactivation, the wait while the window is inactive,
// and the switch between windowed and full-screen mode.
#pragma once

#include <korvex/core.h>

int CreateMainWindow();
// Closes the window as the close box would (shut-down).
void CloseMainWindow();
void WaitWhileInactive();
void HandleActivation(int active);
bool IsMainThread();

// Messages queued in the activation queue (tests read it).
int PendingActivationCount();
