// How long frames take, measured at each present: the last frame's length and the rate
// of the frames that ended in the last second.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class FrameTimes {
public:
    // A frame was shown at `counter` ticks of a clock running `frequency` ticks a second.
    void RecordPresent(uint64_t counter, uint64_t frequency);
    // The time between the last two presents in microseconds (at most 2147483647); 0
    // before the second present.
    int LastFrameMicroseconds() const;
    // The frames that ended less than a second before the last present, divided by the
    // time from the start of the first of them to that present; 0 before the second
    // present.
    double FramesPerSecond() const;

private:
    // The present `back` presents before the newest (0 is the newest).
    uint64_t Present(size_t back) const;

    static constexpr size_t kKept = 1024; // more presents in a second still give the rate of the last ones
    std::array<uint64_t, kKept> presents_{};
    size_t newest_ = 0;
    size_t count_ = 0; // presents kept, up to kKept
    uint64_t frequency_ = 1;
};

// The presents of the running engine: forgotten when graphics starts, one recorded by
// each PresentFrame that shows its frame.
void ForgetFrameTimes();
void RecordFrameShown();
