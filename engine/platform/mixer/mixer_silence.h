// Keeps the mix moving while no device pulls it: the frames a device would have
// played since the pace started are mixed and thrown away, so that sounds advance,
// streams refill and pieces end on time while nothing is heard.
#pragma once

#include <cstdint>

class SilentPace {
public:
    // Counts from now: nothing is due yet.
    void Restart();
    // Mixes and drops the frames due by now. Of a long stall (a suspended machine)
    // only the last second is made up; the rest is skipped, as a stalled device
    // would have skipped it.
    void MixDueFrames();

private:
    uint64_t startCounter = 0; // PlatformCounter() where framesMixed counts from
    int64_t framesMixed = 0;   // since startCounter
};
