// Input start-up and shut-down, the pump's refresh, activation changes, their hooks
// in the subsystem table, and the two operations a game calls.
#include <korvex/input.h>
#include "input/input_subsystem.h"

#include "core/lifecycle.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/subsystem_table.h"
#include "input/keyboard.h"
#include "input/pads.h"
#include "platform/platform_input.h"

#include <string>

namespace {

struct InputRunState {
    bool initialised = false;
};

InputRunState input;

// Key and device events, delivered while the pump takes the window's events.
void OnDeviceEvent(const InputDeviceEvent& event)
{
    switch (event.kind) {
    case InputDeviceEventKind::KeyDown: KeyboardSetHeld(event.value, true); break;
    case InputDeviceEventKind::KeyUp: KeyboardSetHeld(event.value, false); break;
    case InputDeviceEventKind::PadAdded: PadsOpenAttached(); break;
    case InputDeviceEventKind::PadRemoved: PadRemoved(event.value); break;
    }
}

// Before any read: wait while the window is inactive, and start input on first use.
// False when there is nothing to read yet.
bool ReadyToRead()
{
    WaitWhileInactive();
    if (input.initialised) return true;
    if (!CurrentStartOptions().noInput) InputStartup();
    return false;
}

void ChangeActivation(bool active)
{
    if (active) ReacquireInputDevices();
    else ReleaseInputDevices();
}

} // namespace

int InputStartup()
{
    if (input.initialised) return 0;
    KeyboardReset();
    std::string padError;
    const bool padsStarted = PlatformInputStart(OnDeviceEvent, &padError);
    LogIndent();
    // Pads are optional: without them the game is played on the keyboard.
    if (!padsStarted) LogPrintf("パッドの初期化に失敗しました、キーボードのみで続行します (%s)\n", padError.c_str());
    LogPrintf("パッドの数は %d 個です\n", PadsOpenAttached());
    LogUnindent();
    LogWrite("入力関連の初期化をしました\n");
    input.initialised = true;
    return 0;
}

void InputShutdown()
{
    if (!input.initialised) return;
    LogWrite("入力関連の終了処理... 完了\n");
    PadsCloseAll();
    PlatformInputStop();
    KeyboardReleaseAll();
    input = InputRunState{};
}

void InputRefresh()
{
    if (input.initialised) KeyboardRefresh();
}

void ReleaseInputDevices()
{
    if (input.initialised) KeyboardReleaseAll();
}

void ReacquireInputDevices()
{
    if (input.initialised) PadsReadAfresh();
}

void RegisterInputSubsystem()
{
    RegisterSubsystem(SubsystemSlot::Input, {.start = InputStartup,
                                             .stop = InputShutdown,
                                             .activate = ChangeActivation,
                                             .pumpService = InputRefresh});
}

int IsKeyDown(int keyCode)
{
    if (!ReadyToRead()) return 0;
    return KeyboardKeyDown(keyCode);
}

int GetPadState(int inputType)
{
    if (!ReadyToRead()) return 0;
    const bool withKeyboard = (inputType & kPadWithKeyboard) != 0;
    const int index = (inputType & ~kPadWithKeyboard) - 1;
    // Every slot is read (an empty one reads at rest); the keyboard part needs a pad
    // number in range too, and the keyboard flag alone means pad 1.
    int bits = PadBits(index);
    if (withKeyboard && index >= -1) bits |= KeyboardPadBits(index < 0 ? 0 : index);
    return bits;
}
