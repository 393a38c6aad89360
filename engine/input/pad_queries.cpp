// The pad questions beyond the direction and button bits: the analog sticks and
// triggers with their dead zone, how many pads there are and their names, and rumble.
#include <korvex/input.h>

#include "core/last_error.h"
#include "input/input_subsystem.h"
#include "input/pads.h"

#include <string>

namespace {

constexpr int kLargestDeadZone = 999;
constexpr int kFullStrength = 1000;
constexpr int kDeviceFullStrength = 65535;
constexpr int kLongestRumble = 65535; // milliseconds: the longest a device takes

int deadZone = kPadDeadZoneDefault;

// The slot of a pad number 1..16, or -1 with the error text naming the call.
int PadSlot(const char* callName, int pad)
{
    if (pad >= 1 && pad <= kMaxPads) return pad - 1;
    return SetLastErrorText("%s: pad number %d out of range 1..%d", callName, pad, kMaxPads);
}

// Runs a pad's rumble at `strength` (0..1000) for `milliseconds`: 0, or -1 with the
// error text naming the call.
int Rumble(const char* callName, int pad, int strength, int milliseconds)
{
    if (!InputReady(callName)) return -1;
    const int slot = PadSlot(callName, pad);
    if (slot < 0) return -1;
    if (!PadPluggedIn(slot)) return SetLastErrorText("%s: no pad is plugged in as pad %d", callName, pad);
    std::string reason;
    if (PadRumble(slot, strength * kDeviceFullStrength / kFullStrength, milliseconds, &reason)) return 0;
    return SetLastErrorText("%s: pad %d cannot rumble: %s", callName, pad, reason.c_str());
}

} // namespace

int GetPadAxis(int pad, int axis)
{
    if (!InputReady("GetPadAxis")) return 0;
    const int slot = PadSlot("GetPadAxis", pad);
    if (slot < 0) return 0;
    if (axis < kPadAxisLeftX || axis > kPadAxisRightTrigger) {
        SetLastErrorText("GetPadAxis: axis %d out of range %d..%d", axis, kPadAxisLeftX, kPadAxisRightTrigger);
        return 0;
    }
    return PadAxis(slot, axis, deadZone);
}

int SetPadDeadZone(int zone)
{
    if (zone < 0 || zone > kLargestDeadZone)
        return SetLastErrorText("SetPadDeadZone: dead zone %d out of range 0..%d", zone, kLargestDeadZone);
    deadZone = zone;
    return 0;
}

int GetPadCount() { return InputReady("GetPadCount") ? PadCount() : -1; }

const char* GetPadName(int pad)
{
    if (!InputReady("GetPadName")) return "";
    const int slot = PadSlot("GetPadName", pad);
    return slot < 0 ? "" : PadName(slot);
}

int StartPadRumble(int pad, int strength, int milliseconds)
{
    if (strength < 0 || strength > kFullStrength)
        return SetLastErrorText("StartPadRumble: strength %d out of range 0..%d", strength, kFullStrength);
    if (milliseconds < 1 || milliseconds > kLongestRumble)
        return SetLastErrorText("StartPadRumble: duration %d ms out of range 1..%d", milliseconds, kLongestRumble);
    return Rumble("StartPadRumble", pad, strength, milliseconds);
}

int StopPadRumble(int pad) { return Rumble("StopPadRumble", pad, 0, 0); }
