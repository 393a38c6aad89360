// Each menu key is a few keyboard keys and pad bits; a press of any of them counts.
#include "screens/menu_keys.h"

#include <korvex/input.h>

#include <initializer_list>

namespace {

// The first flag mutes the current frame, the second the next one; BeginMenuKeysFrame moves the
// second into the first, so a request mutes exactly one following frame.
bool quiet = false;
bool quiet_next = false;

bool AnyKeyPressed(std::initializer_list<int> keys)
{
    for (const int key : keys)
        if (IsKeyPressed(key) != 0) return true;
    return false;
}

bool AltHeld() { return IsKeyDown(kKeyLeftAlt) != 0 || IsKeyDown(kKeyRightAlt) != 0; }

bool PadPressed(int bits) { return (GetPadPressed(1) & bits) != 0; }

} // namespace

bool MenuKeyPressed(MenuKey key)
{
    // While muted, only Open still counts.
    if (quiet && key != MenuKey::Open) return false;
    switch (key) {
    case MenuKey::Up: return AnyKeyPressed({kKeyUp}) || PadPressed(kPadUp);
    case MenuKey::Down: return AnyKeyPressed({kKeyDown}) || PadPressed(kPadDown);
    case MenuKey::Left: return AnyKeyPressed({kKeyLeft}) || PadPressed(kPadLeft);
    case MenuKey::Right: return AnyKeyPressed({kKeyRight}) || PadPressed(kPadRight);
    case MenuKey::Activate:
        // Enter or keypad Enter with either Alt held is ignored, leaving that chord to the screen
        // switch, while Z and pad button 1 count regardless.
        return AnyKeyPressed({kKeyZ}) || (!AltHeld() && AnyKeyPressed({kKeyReturn, kKeyNumPadEnter})) ||
               PadPressed(kPadButton1);
    case MenuKey::Close: return AnyKeyPressed({kKeyEscape, kKeyTab, kKeyX}) || PadPressed(kPadButton2 | kPadBack);
    case MenuKey::Open: return AnyKeyPressed({kKeyTab}) || PadPressed(kPadBack);
    }
    // Reached only for a value outside the enumerators.
    return false;
}

void QuietMenuKeysForAFrame() { quiet_next = true; }

void BeginMenuKeysFrame()
{
    quiet = quiet_next;
    quiet_next = false;
}
