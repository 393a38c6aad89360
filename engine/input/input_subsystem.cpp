// Input start-up and shut-down, the pump's refresh, activation changes, their hooks
// in the subsystem table, and the operations a game calls.
#include <korvex/input.h>
#include "input/input_subsystem.h"

#include "core/last_error.h"
#include "core/lifecycle.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/run_state.h"
#include "core/screen_settings.h"
#include "core/subsystem_table.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/pads.h"
#include "platform/platform_input.h"

#include <array>
#include <string>

namespace {

// Each pad's bits and the bits of the keys mapped to it, as the last two refreshes
// read them, for the pressed and released questions.
struct PadFrames {
    std::array<int, kMaxPads> padNow{}, padBefore{};
    std::array<int, kMaxPads> keysNow{}, keysBefore{};
};

struct InputRunState {
    bool initialised = false;
    PadFrames pads;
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
    default: MouseTakeEvent(event); break;
    }
}

void TakePadFrames()
{
    PadFrames& pads = input.pads;
    pads.padBefore = pads.padNow;
    pads.keysBefore = pads.keysNow;
    for (int index = 0; index < kMaxPads; ++index) {
        pads.padNow[size_t(index)] = PadBits(index);
        pads.keysNow[size_t(index)] = KeyboardPadBits(index);
    }
    // A GetPadState right after the pump reads the devices again, as it would without it.
    PadsReadAfresh();
}

// The bits GetPadState would have given for `inputType` at the last refresh, or at the
// one before; 0 for a pad number out of range.
int PadFrameBits(int inputType, bool before)
{
    const bool withKeyboard = (inputType & kPadWithKeyboard) != 0;
    const int index = (inputType & ~kPadWithKeyboard) - 1;
    if (index < -1 || index >= kMaxPads) return 0;
    const PadFrames& pads = input.pads;
    int bits = index >= 0 ? (before ? pads.padBefore : pads.padNow)[size_t(index)] : 0;
    if (withKeyboard) bits |= (before ? pads.keysBefore : pads.keysNow)[size_t(index < 0 ? 0 : index)];
    return bits;
}

// The screen the mouse is mapped onto: what the present shows of the back buffer.
void RefreshMouse()
{
    int width = 0, height = 0;
    ShownScreenSize(&width, &height);
    MouseRefresh(width, height);
}

// A key code the key questions take: 0..255, or false with the error text.
bool ValidKeyCode(const char* callName, int keyCode)
{
    if (keyCode >= 0 && keyCode < kKeyCodeCount) return true;
    SetLastErrorText("%s: key code %d out of range 0..%d", callName, keyCode, kKeyCodeCount - 1);
    return false;
}

// A pad number the pad questions take: 1..16, or kPadWithKeyboard alone (pad 1's keys),
// with or without kPadWithKeyboard; false with the error text for any other.
bool ValidPadNumber(const char* callName, int inputType)
{
    const bool withKeyboard = (inputType & kPadWithKeyboard) != 0;
    const int number = inputType & ~kPadWithKeyboard;
    if ((number >= 1 && number <= kMaxPads) || (withKeyboard && number == 0)) return true;
    SetLastErrorText("%s: pad number %d out of range 1..%d", callName, number, kMaxPads);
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
    MouseReset();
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
    if (!input.initialised) return;
    KeyboardRefresh();
    TakePadFrames();
    RefreshMouse();
}

void ReleaseInputDevices()
{
    if (!input.initialised) return;
    KeyboardReleaseAll();
    MouseReleaseButtons();
    input.pads = PadFrames{};
}

void ReacquireInputDevices()
{
    if (input.initialised) PadsReadAfresh();
}

bool InputReady(const char* callName)
{
    WaitWhileInactive();
    if (input.initialised) return true;
    const bool skipped = CurrentStartOptions().noInput;
    if (!skipped) InputStartup();
    if (skipped && CurrentRunState().initialised) SetLastErrorText("%s: input was skipped at start-up", callName);
    else SetLastErrorText("%s: the engine has not started", callName);
    return false;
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
    if (!InputReady("IsKeyDown") || !ValidKeyCode("IsKeyDown", keyCode)) return 0;
    return KeyboardKeyDown(keyCode);
}

int GetPadState(int inputType)
{
    if (!InputReady("GetPadState") || !ValidPadNumber("GetPadState", inputType)) return 0;
    const bool withKeyboard = (inputType & kPadWithKeyboard) != 0;
    const int index = (inputType & ~kPadWithKeyboard) - 1;
    // Every slot is read (an empty one reads at rest); the keyboard flag alone means pad 1.
    int bits = PadBits(index);
    if (withKeyboard) bits |= KeyboardPadBits(index < 0 ? 0 : index);
    return bits;
}

int IsKeyPressed(int keyCode)
{
    if (!InputReady("IsKeyPressed") || !ValidKeyCode("IsKeyPressed", keyCode)) return 0;
    return KeyboardKeyPressed(keyCode);
}

int IsKeyReleased(int keyCode)
{
    if (!InputReady("IsKeyReleased") || !ValidKeyCode("IsKeyReleased", keyCode)) return 0;
    return KeyboardKeyReleased(keyCode);
}

int GetPadPressed(int inputType)
{
    if (!InputReady("GetPadPressed") || !ValidPadNumber("GetPadPressed", inputType)) return 0;
    return PadFrameBits(inputType, false) & ~PadFrameBits(inputType, true);
}

int GetPadReleased(int inputType)
{
    if (!InputReady("GetPadReleased") || !ValidPadNumber("GetPadReleased", inputType)) return 0;
    return PadFrameBits(inputType, true) & ~PadFrameBits(inputType, false);
}

int GetMousePosition(int* x, int* y)
{
    const bool ready = InputReady("GetMousePosition");
    const MouseFrame& mouse = CurrentMouseFrame();
    if (x != nullptr) *x = ready ? mouse.x : 0;
    if (y != nullptr) *y = ready ? mouse.y : 0;
    return ready ? 0 : -1;
}

int GetMouseButtons() { return InputReady("GetMouseButtons") ? CurrentMouseFrame().held : 0; }

int GetMouseButtonsPressed() { return InputReady("GetMouseButtonsPressed") ? CurrentMouseFrame().pressed : 0; }

int GetMouseButtonsReleased() { return InputReady("GetMouseButtonsReleased") ? CurrentMouseFrame().released : 0; }

int GetMouseWheel() { return InputReady("GetMouseWheel") ? CurrentMouseFrame().wheel : 0; }
