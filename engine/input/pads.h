// Up to 16 pads, each in a slot that keeps its number while the pad is plugged in.
// A pad plugged in takes the first free slot; a pad pulled out leaves its slot
// empty, and an empty slot reads as a pad at rest.
#pragma once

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
