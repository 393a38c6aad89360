// Up to 16 pads, each in a slot that keeps its number while the pad is plugged in.
// A pad plugged in takes the first free slot; a pad pulled out leaves its slot
// empty, and an empty slot reads as a pad at rest.
#pragma once

#include <string>

constexpr int kMaxPads = 16;

// Opens every pad plugged in now and not yet open; returns how many were added. Run at
// start-up and whenever a device is announced (its announced index may be out of date
// by then, so every index is looked at).
int PadsOpenAttached();
// A device gone, by its device id.
void PadRemoved(int deviceId);
void PadsCloseAll();
// The next read brings every device's state up to date, whatever the time.
void PadsReadAfresh();
// The direction and button bits of the pad in a slot (0..15).
int PadBits(int padIndex);
// A kPadAxis* control of the pad in a slot, read from the device now: -1000..1000 (a
// trigger 0..1000) past a dead zone of `deadZone` thousandths; 0 for an empty slot.
int PadAxis(int padIndex, int axis, int deadZone);
// How many slots hold a pad.
int PadCount();
// Whether a slot (0..15) holds a pad.
bool PadPluggedIn(int padIndex);
// The device's own name of the pad in a slot, "" for an empty one; valid until the
// pad is pulled out.
const char* PadName(int padIndex);
// Runs the rumble of the pad in a slot at `strength` (0..65535) for `milliseconds`;
// false, with the reason in `error`, when the slot is empty or the pad cannot rumble.
bool PadRumble(int padIndex, int strength, int milliseconds, std::string* error);
