/*
 * Checks the millisecond clock in two ways: set and advanced by hand, where the results are exact,
 * and running in real time, where only bounds can be checked.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

TEST(Clock, HeadlessTimeIsSettableAndWraps) {
    ASSERT_TRUE(plat::Init(plat::Backend::Headless));
    const uint32_t start = plat::TimeGetTime();
    EXPECT_GT(start, 1000000u);   // far from the program's start
    EXPECT_EQ(plat::TimeGetTime(), start);   // it stands still until told
    plat::headless::AdvanceTime(20);
    EXPECT_EQ(plat::TimeGetTime(), start + 20);
    plat::headless::SetTime(0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
    plat::headless::AdvanceTime(0x20);
    EXPECT_EQ(plat::TimeGetTime(), 0x10u);
    EXPECT_EQ(plat::TimeGetTime() - 0xFFFFFFF0u, 0x20u);   // differences survive the wrap
    plat::Shutdown();
}

TEST(Clock, RealTimeIsMonotonicMilliseconds) {
    plat::headless::UseRealTime();
    const uint32_t first = plat::TimeGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const uint32_t second = plat::TimeGetTime();
    // The unsigned difference holds even if the counter wraps between the readings; 25 rather than
    // 30 leaves room for coarse ticks, and 5000 for a busy machine.
    EXPECT_GE(second - first, 25u);
    EXPECT_LT(second - first, 5000u);
}

} // namespace
