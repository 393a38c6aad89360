// Ring arithmetic and the sizes a stream's refills work with, from its PCM format.
#pragma once

#include "sound/sound_state.h"

constexpr int kNothingWritten = -800;

struct StreamSizes {
    int ring;          // R: one second, whole blocks
    int threeQuarters; // Q: rounded up to whole blocks
    int initialFill;   // F: three quarters rounded down
    int eighth;        // E: rounded down
};

StreamSizes SizesOf(const SoundData& data);
// Bytes from `from` forward to `to` on a ring of `size` bytes.
inline int RingDistance(int from, int to, int size) { return ((to - from) % size + size) % size; }
inline int RingWrap(long long position, int size) { return int(((position % size) + size) % size); }
// Follows the play cursor into the played bytes; past a loop's wrap they count
// from the wrap.
void AdvancePlayedBytes(SoundData& data);
