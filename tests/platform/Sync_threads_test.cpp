/*
 * Checks plat::Event across threads: a wait times out while unset, a set wakes it and lasts until
 * reset.
 */
#include <gtest/gtest.h>
#include <thread>
#include "platform/Sync.h"

TEST(Event, SetFromAnotherThreadWakesTheWaiter) {
    plat::Event event;
    EXPECT_FALSE(event.Wait(1));
    std::thread setter([&] { event.Set(); });
    EXPECT_TRUE(event.Wait(5000));
    setter.join();
    EXPECT_TRUE(event.Wait(0));  // manual reset: stays set
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}
