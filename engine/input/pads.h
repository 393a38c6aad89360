// Up to 16 pads, each in a slot that keeps its number while the pad is plugged in.
// A pad plugged in takes the first free slot; a pad pulled out leaves its slot
// empty, and an empty slot reads as a pad at rest.
#pragma once

constexpr int kMaxPads = 16;

// Opens every pad plugged in now; returns how many were added.
int PadsOpenAttached();
// A device announced at an index, or gone by its device id.
void PadAdded(int deviceIndex);
void PadRemoved(int deviceId);
void PadsCloseAll();
// The next read brings every device's state up to date, whatever the time.
void PadsReadAfresh();
// The direction and button bits of the pad in a slot (0..15).
int PadBits(int padIndex);
