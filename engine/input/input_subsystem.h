// Input start-up, shut-down and the services the message pump and the window's
// activation changes call, registered in the subsystem table.
#pragma once

// 0, or -1 when the input devices cannot be started.
int InputStartup();
void InputShutdown();
// Called by every PumpMessages: the key state takes the keys held at that moment.
void InputRefresh();
// Deactivation: every key and pad reads as released until the window is active again.
void ReleaseInputDevices();
// Activation: the devices are read afresh.
void ReacquireInputDevices();

// Before a game's question is answered: waits while the window is inactive and starts
// input on first use. False, with the error text naming `callName`, while there is
// nothing to read yet.
bool InputReady(const char* callName);

// Fills input's slot in the subsystem table with the services above.
void RegisterInputSubsystem();
