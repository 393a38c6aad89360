#include <korvex/core.h>
#include "core/random.h"

#include <gtest/gtest.h>

namespace {

// Outputs of the reference MT19937 with its 1998 seeding and seed 4357: the first
// five, and the last of the first block of 624 and the first of the next.
constexpr uint32_t kReferenceOutputs[] = {2867219139u, 1585203162u, 3113124129u, 2953900839u, 2463794868u};
constexpr uint32_t kReferenceOutput623 = 589403970u;
constexpr uint32_t kReferenceOutput624 = 1044672925u;

TEST(Random, MatchesTheReferenceGeneratorForSeed4357)
{
    SeedRandom(4357);
    for (uint32_t expected : kReferenceOutputs) EXPECT_EQ(NextRandom32(), expected);
    for (int i = 5; i < 623; ++i) NextRandom32();
    EXPECT_EQ(NextRandom32(), kReferenceOutput623);
    EXPECT_EQ(NextRandom32(), kReferenceOutput624);
}

TEST(Random, UnseededUseStartsWithSeed4357)
{
    // This process has not seeded the generator: the first draw seeds it with 4357.
    EXPECT_EQ(NextRandom32(), kReferenceOutputs[0]);
}

TEST(Random, RangeMapsByMultiplication)
{
    SeedRandom(4357);
    struct Case {
        int max;
        int expected;
    } cases[] = {
        {0, 0},
        {3, int((uint64_t(kReferenceOutputs[1]) * 4) >> 32)},
        {99, int((uint64_t(kReferenceOutputs[2]) * 100) >> 32)},
        {2147483647, int((uint64_t(kReferenceOutputs[3]) * 2147483648ull) >> 32)},
        {-5, 0},
    };
    EXPECT_EQ(GetRandomInt(0), 0); // consumes the first output
    for (size_t i = 1; i < std::size(cases); ++i) EXPECT_EQ(GetRandomInt(cases[i].max), cases[i].expected) << cases[i].max;
}

} // namespace
