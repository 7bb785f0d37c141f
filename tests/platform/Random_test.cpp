#include <gtest/gtest.h>
#include "platform/Random.h"

namespace {

TEST(Random, FifteenBitDrawsFollowTheClassicGenerator) {
    plat::SeedRandom(1);
    // The well-known first values of this generator from seed 1.
    EXPECT_EQ(plat::Rand15(), 41);
    EXPECT_EQ(plat::Rand15(), 18467);
    EXPECT_EQ(plat::Rand15(), 6334);
    plat::SeedRandom(1);
    EXPECT_EQ(plat::Rand15(), 41);   // seeding again repeats the sequence
}

TEST(Random, DrawsStayInTheirRangesAndUseThem) {
    plat::SeedRandom(12345);
    int max15 = 0, max31 = 0;
    bool high31 = false;
    for (int i = 0; i < 100000; ++i) {
        const int a = plat::Rand15(), b = plat::Rand31();
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 32767);
        ASSERT_GE(b, 0);
        max15 = std::max(max15, a);
        max31 = std::max(max31, b);
        high31 = high31 || b > 32767 * 65536 / 2;
    }
    EXPECT_EQ(max15, 32767);
    EXPECT_GT(max31, 0x7FFF0000);   // the 31-bit draw reaches its top bits
    EXPECT_TRUE(high31);
}

TEST(Random, ThirtyOneBitDrawIsTwoStepsOfTheSameGenerator) {
    plat::SeedRandom(1);
    const int high = plat::Rand15();
    const int next = plat::Rand15();
    plat::SeedRandom(1);
    const int combined = plat::Rand31();
    EXPECT_EQ(combined >> 16, high);
    // The low half holds the second step's 15-bit draw and one bit more.
    EXPECT_EQ((combined & 0x7FFF), next);
}

TEST(Random, ClockSeedsDifferAcrossMilliseconds) {
    const uint32_t first = plat::ClockSeed();
    uint32_t later = first;
    for (int i = 0; i < 1000000 && later == first; ++i)
        later = plat::ClockSeed();
    EXPECT_NE(first, later);
}

} // namespace
