// Keyboard state. Key events only arrive inside the message pump, and the key state
// is taken from them at the end of each pump, so a game sees keys change only across
// PumpMessages calls; so do the keys pressed and released since the pump before.
#include "input/keyboard.h"

#include <korvex/input.h>

#include <array>
#include <bitset>
#include <cstdint>

namespace {

constexpr int kMapPads = 16;
constexpr int kPadBits = 32;
constexpr int kKeysPerBit = 4;
constexpr uint8_t kHeld = 0x80;

// Keys of pad 1, two per bit from bit 0 up.
constexpr int kPad1Keys[][2] = {
    {kKeyNumPad2, kKeyDown}, {kKeyNumPad4, kKeyLeft}, {kKeyNumPad6, kKeyRight}, {kKeyNumPad8, kKeyUp},
    {kKeyZ, 0}, {kKeyX, 0}, {kKeyC, 0}, {kKeyA, 0}, {kKeyS, 0}, {kKeyD, 0}, {kKeyQ, 0}, {kKeyW, 0},
    {kKeyEscape, 0}, {kKeySpace, 0},
};

using PadKeyMap = std::array<std::array<std::array<int, kKeysPerBit>, kPadBits>, kMapPads>;

using KeySet = std::bitset<kKeyCodeCount>;

struct KeyboardState {
    KeySet held;
    KeySet wentDown; // since the last refresh, from the events
    KeySet wentUp;
    std::array<uint8_t, kKeyCodeCount> keyState{};
    KeySet pressed; // at the last refresh
    KeySet released;
    PadKeyMap padKeyMap{};
    bool mapFilled = false;
};

KeyboardState keyboard;

// Unset slots: -1 in the first two, 0 (never held) in the last two.
void FillPadKeyMap()
{
    for (auto& pad : keyboard.padKeyMap)
        for (auto& bit : pad) bit = {-1, -1, 0, 0};
    size_t bit = 0;
    for (const auto& keys : kPad1Keys) {
        keyboard.padKeyMap[0][bit][0] = keys[0];
        if (keys[1] != 0) keyboard.padKeyMap[0][bit][1] = keys[1];
        ++bit;
    }
    keyboard.mapFilled = true;
}

bool IsKeyCode(int keyCode) { return keyCode >= 0 && keyCode < kKeyCodeCount; }

} // namespace

void KeyboardReset()
{
    KeyboardReleaseAll();
    if (!keyboard.mapFilled) FillPadKeyMap();
}

void KeyboardSetHeld(int keyCode, bool held)
{
    if (!IsKeyCode(keyCode)) return;
    const size_t code = size_t(keyCode);
    if (held && !keyboard.held[code]) keyboard.wentDown[code] = true;
    if (!held && keyboard.held[code]) keyboard.wentUp[code] = true;
    keyboard.held[code] = held;
}

void KeyboardReleaseAll()
{
    keyboard.held.reset();
    keyboard.wentDown.reset();
    keyboard.wentUp.reset();
    keyboard.keyState.fill(0);
    keyboard.pressed.reset();
    keyboard.released.reset();
}

void KeyboardRefresh()
{
    KeySet before, now;
    for (size_t code = 0; code < kKeyCodeCount; ++code) before[code] = (keyboard.keyState[code] & kHeld) != 0;
    for (size_t code = 0; code < kKeyCodeCount; ++code) keyboard.keyState[code] = keyboard.held[code] ? kHeld : 0;
    // Either Return key holds both codes, as the platform's one Return key state does.
    if (keyboard.held[kKeyReturn] || keyboard.held[kKeyNumPadEnter])
        keyboard.keyState[kKeyReturn] = keyboard.keyState[kKeyNumPadEnter] = kHeld;
    for (size_t code = 0; code < kKeyCodeCount; ++code) now[code] = (keyboard.keyState[code] & kHeld) != 0;
    // A key pressed and let go between two refreshes counts as pressed and released.
    keyboard.pressed = (now & ~before) | keyboard.wentDown;
    keyboard.released = (before & ~now) | keyboard.wentUp;
    keyboard.wentDown.reset();
    keyboard.wentUp.reset();
}

int KeyboardKeyDown(int keyCode)
{
    if (!IsKeyCode(keyCode)) return 0;
    return (keyboard.keyState[size_t(keyCode)] & kHeld) != 0;
}

int KeyboardKeyPressed(int keyCode) { return IsKeyCode(keyCode) && keyboard.pressed[size_t(keyCode)]; }

int KeyboardKeyReleased(int keyCode) { return IsKeyCode(keyCode) && keyboard.released[size_t(keyCode)]; }

int KeyboardPadBits(int padIndex)
{
    if (padIndex < 0 || padIndex >= kMapPads) return 0;
    int bits = 0;
    for (int bit = 0; bit < kPadBits; ++bit) {
        for (const int keyCode : keyboard.padKeyMap[size_t(padIndex)][size_t(bit)]) {
            if (KeyboardKeyDown(keyCode)) {
                bits |= int(1u << bit);
                break;
            }
        }
    }
    return bits;
}
