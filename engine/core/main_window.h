// The engine's main window: its creation at start-up, the message pump the game calls
// once per frame, activation and deactivation, the wait while the window is inactive,
// and the switch between windowed and full-screen mode.
#pragma once

#include <korvex/core.h>

#include <string>

// The main window's state. This file's operations alone write it; the rest of the
// engine reads it. The flags are zero at load and again when the window is made;
// the mode, title and class name set before start-up are kept.
struct WindowState {
    int windowActive = 0; // 1 active, 0 deactivated; 1 once the window is made
    int windowMinimized = 0;
    int closeRequested = 0; // the engine closes the window itself
    int windowDestroyed = 0;
    int insidePump = 0;
    int creatingWindow = 0;
    int pumpReentry = 0;
    int modeChangeInProgress = 0;
    int displayChangeSeen = 0;
    int mainWindowCreated = 0;
    std::string windowClassName;
    std::string windowTitle;
    int windowed = 0; // 1 windowed, 0 full-screen
    int desktopWidth = 0;
    int desktopHeight = 0;
    int desktopColorBits = 0;
};

const WindowState& CurrentWindowState();

int CreateMainWindow();
// Closes the window as the close box would (shut-down).
void CloseMainWindow();
void WaitWhileInactive();
void HandleActivation(int active);
// Gives the window the style of the current mode: a window of the screen size, or a
// full-screen window.
void ApplyWindowStyle();
bool IsMainThread();
// What the single-instance check knows this program by: its executable's path and its
// window class (the title set before start-up, else the default), so that different
// programs on the engine run side by side.
std::string ProgramInstanceKey();

// Messages queued in the activation queue (tests read it).
int PendingActivationCount();
