// MT19937 (624 words, middle distance 397), refilled 624 outputs at a time.
#include "core/random.h"

#include <korvex/core.h>

#include <array>

namespace {

constexpr int kStateWords = 624;
constexpr int kMiddleDistance = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr uint32_t kDefaultSeed = 4357;

struct RandomState {
    std::array<uint32_t, kStateWords> state{};
    std::array<uint32_t, kStateWords> outputs{};
    // Starting at 624 marks the outputs as used up, so the first NextRandom32 seeds or refills
    // before reading.
    int index = kStateWords;
    bool seeded = false;
};

RandomState generator;

uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t far)
{
    // Joins the top bit of one word with the low 31 bits of the next, then shifts and mixes in the
    // matrix constant when the joined value is odd.
    const uint32_t y = (upper & kUpperMask) | (lower & kLowerMask);
    return far ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
}

uint32_t Temper(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

// Produces the next 624 tempered outputs from the state.
void Refill()
{
    auto& mt = generator.state;
    // Updated in place: for the last words the next and far words wrap around and are already new.
    for (int k = 0; k < kStateWords; ++k)
        mt[k] = Twist(mt[k], mt[(k + 1) % kStateWords], mt[(k + kMiddleDistance) % kStateWords]);
    for (int k = 0; k < kStateWords; ++k) generator.outputs[k] = Temper(mt[k]);
    generator.index = 0;
}

} // namespace

void SeedRandom(uint32_t seed)
{
    // Each word takes the upper halves of two successive linear-congruential steps.
    for (int k = 0; k < kStateWords; ++k) {
        generator.state[k] = seed & 0xFFFF0000u;
        seed = 69069u * seed + 1u;
        generator.state[k] |= (seed & 0xFFFF0000u) >> 16;
        seed = 69069u * seed + 1u;
    }
    generator.seeded = true;
    Refill();
}

uint32_t NextRandom32()
{
    if (generator.index >= kStateWords) {
        // An unseeded generator is seeded with 4357 on first use, which also refills; a seeded one
        // just refills.
        if (!generator.seeded) SeedRandom(kDefaultSeed);
        else Refill();
    }
    return generator.outputs[generator.index++];
}

int GetRandomInt(int max)
{
    if (max < 0) return 0;
    const uint64_t range = uint64_t(max) + 1u;
    // Scales the 32-bit output into 0 to max by multiply and shift: for max 9 the range is 10, and
    // 0xFFFFFFFF gives 9. A negative max gives 0.
    return int((uint64_t(NextRandom32()) * range) >> 32);
}
