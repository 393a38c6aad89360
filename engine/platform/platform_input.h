// Keyboard, mouse and pad devices. Keys and mouse buttons arrive as press and release
// events, keys already in the engine's key codes (by physical key position); pads can
// come and go at any time and are read by polling, in the joystick layout the
// engine's pad state uses.
#pragma once

#include <cstdint>
#include <string>

enum class InputDeviceEventKind {
    KeyDown,    // value: key code 1..255 (auto-repeat is not reported)
    KeyUp,      // value: key code 1..255
    PadAdded,   // value: the device index it had when it was announced
    PadRemoved, // value: device id (PlatformPadDeviceId) of a pad pulled out
    MouseMoved, // x, y: the cursor in the window's coordinates (see PlatformWindowPointToPicture)
    MouseButtonDown, // value: kMouseButtonLeft, kMouseButtonRight or kMouseButtonMiddle
    MouseButtonUp,   // value: as MouseButtonDown
    MouseWheel,      // value: notches turned, away from the user positive
};

constexpr int kMouseButtonLeft = 0;
constexpr int kMouseButtonRight = 1;
constexpr int kMouseButtonMiddle = 2;

struct InputDeviceEvent {
    InputDeviceEventKind kind = InputDeviceEventKind::KeyDown;
    int value = 0;
    int x = 0, y = 0;
};

// Called from inside the window's event polling (that is, inside the message pump).
using InputDeviceListener = void (*)(const InputDeviceEvent& event);

// Routes keyboard and pad events to the listener and starts the pad systems. Pads
// are optional: when they cannot be started the keyboard works all the same, and the
// result is false with the reason in `padError`.
bool PlatformInputStart(InputDeviceListener listener, std::string* padError);
void PlatformInputStop();

// Starts the pad systems: true, or false with the reason. Tests put a starter here
// that fails as on a machine whose pad system cannot start; null puts back the real one.
using PadSystemStarter = bool (*)(std::string* error);
void PlatformSetPadSystemStarter(PadSystemStarter starter);

int PlatformPadDeviceCount();
// The device id that stays with a device while it is plugged in; -1 for a bad index.
int PlatformPadDeviceId(int deviceIndex);

struct PadDeviceInfo {
    std::string registeredName; // the device's own name
    std::string productName;    // the name of its button layout, or its own name
};

struct PadDevice;

// Opens the device at an index: null when it cannot be opened.
PadDevice* PlatformOpenPad(int deviceIndex, PadDeviceInfo* info);
void PlatformClosePad(PadDevice* pad);
int PlatformPadId(const PadDevice* pad);

constexpr int kPadAxisCount = 6;    // X, Y, Z, Rx, Ry, Rz
constexpr int kPadButtonSlots = 32;

// Axes in -32768..32767 (0 at rest). A game controller reads as a standard pad does:
// left stick X/Y, triggers Z (left positive), right stick Rx/Ry; buttons 1..10 are
// A, B, X, Y, left and right shoulder, Back, Start, left and right stick press.
// A plain joystick gives its axes and buttons in the device's own order. The D-pad
// of a game controller, or the first hat of a joystick, gives the held directions.
constexpr uint8_t kPadHatUp = 0x1;
constexpr uint8_t kPadHatRight = 0x2;
constexpr uint8_t kPadHatDown = 0x4;
constexpr uint8_t kPadHatLeft = 0x8;
struct PadReading {
    int axes[kPadAxisCount] = {};
    uint8_t buttons[kPadButtonSlots] = {}; // 1 = held; index 0 is button 1
    uint8_t hat = 0;                        // kPadHat* bits
    int triggers[2] = {};                   // left, right: 0..32767 (0 at rest); a plain joystick has none
};

// Brings the devices' state up to date.
void PlatformUpdatePads();
// Reads a pad's state; false, with a neutral reading, once the pad is pulled out.
bool PlatformReadPad(const PadDevice* pad, PadReading* reading);

// Runs both of a pad's rumble motors at `strength` (0..65535; 0 stops them) for
// `milliseconds`. False, with the reason in `error`, when the pad has no rumble or the
// device refuses.
bool PlatformRumblePad(const PadDevice* pad, uint16_t strength, uint32_t milliseconds, std::string* error);
