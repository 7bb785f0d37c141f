// Tick scheduling, driven pass by pass on the headless clock: pass rates, step periods, disabled
// and stopped windows, repeated and future times, and clips raising a window's rate.
#include <gtest/gtest.h>
#include <vector>
#include "WindowFixture.h"
#include "engine/OClip.h"

namespace {

// A graph that counts the ticks it gets.
class Counter : public OGraph {
public:
    void Tick(uint32_t now) override {
        ++ticks;
        OGraph::Tick(now);
    }
    int ticks = 0;
};

// Runs passes every `period` ms from `start` for `duration` ms; returns the times at which the
// window accepted a step.
std::vector<uint32_t> Steps(OWindow* w, uint32_t start, uint32_t period, uint32_t duration) {
    std::vector<uint32_t> steps;
    for (uint32_t now = start; now < start + duration; now += period) {
        uint32_t before = w->lastTick;
        TickPass(now);
        if (w->lastTick != before) steps.push_back(now);
    }
    return steps;
}

} // namespace

class TickTest : public WindowTest {};

TEST_F(TickTest, PassesRunAtTheHighestRateAndSlowerWindowsStepOnTheirPeriod) {
    OWindow* slow = NewWindow();
    OWindow* fast = NewWindow();
    slow->tickRate = 30;
    fast->tickRate = 100;
    EXPECT_EQ(TickPass(200000), 100);
    EXPECT_EQ(PassWait(100, 200000, 200000), 10u);
    std::vector<uint32_t> steps = Steps(slow, 200010, 10, 200);
    // 30 per second under passes every 10 ms: a step every 40 ms.
    ASSERT_GE(steps.size(), 2u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 40u);
}

TEST_F(TickTest, PassWaitIsThePeriodLessThePassTime) {
    const struct { int rate; uint32_t now, end, wait; } cases[] = {
        {50, 1000, 1000, 20}, {50, 1000, 1005, 15}, {50, 1000, 1030, 0}, {1, 1000, 1000, 1000},
        {0, 1000, 1000, 1000}, {30, 1000, 1000, 33}, {50, 0xFFFFFFF0u, 4, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PassWait(c.rate, c.now, c.end), c.wait) << c.rate;
}

TEST_F(TickTest, WithNoRunningWindowThePassRateIsOne) {
    NewWindow(200, 100, 0, nullptr, false);
    EXPECT_EQ(TickPass(200000), 1);
}

TEST_F(TickTest, ADisabledWindowIsSkippedButItsRateCounts) {
    OWindow* owner = NewWindow();
    owner->tickRate = 50;
    Counter* counter = new Counter;
    owner->AddGraph(counter);
    owner->SetDisabled(true);
    for (uint32_t now = 200000; now < 200200; now += 20) EXPECT_EQ(TickPass(now), 50);
    EXPECT_EQ(counter->ticks, 0);
    owner->SetDisabled(false);
    // Its step clock catches up in one step, not a burst of the missed ones.
    TickPass(200200);
    TickPass(200200);
    EXPECT_EQ(counter->ticks, 1);
}

TEST_F(TickTest, ARateOfZeroCountsAsOne) {
    OWindow* w = NewWindow(200, 100, 0, nullptr, false);
    w->tickRate = 0;
    w->Start();
    EXPECT_EQ(w->tickRate, 1);
    w->tickRate = 0;
    EXPECT_EQ(TickPass(200000), 1);
}

TEST_F(TickTest, TheSameNowTwiceStepsOnce) {
    OWindow* w = NewWindow();
    Counter* counter = new Counter;
    w->AddGraph(counter);
    w->Tick(200000);
    w->Tick(200000);
    EXPECT_EQ(counter->ticks, 1);
    w->Tick(200019);
    EXPECT_EQ(counter->ticks, 1);
    w->Tick(200020);
    EXPECT_EQ(counter->ticks, 2);
}

TEST_F(TickTest, ATimeBeforeTheLastStepIsNotYetDue) {
    OWindow* w = NewWindow();
    Counter* counter = new Counter;
    w->AddGraph(counter);
    w->Tick(200000);
    w->Tick(199990);  // stamped before the step: no wrapped, huge difference
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_EQ(w->lastTick, 200000u);
}

TEST_F(TickTest, TheCounterWrapDoesNoHarm) {
    OWindow* w = NewWindow();
    Counter* counter = new Counter;
    w->AddGraph(counter);
    w->Tick(0xFFFFFFF0u);
    w->Tick(0xFFFFFFF0u + 20);  // wrapped past zero
    EXPECT_EQ(counter->ticks, 2);
}

TEST_F(TickTest, AStoppedWindowTakesTheTimeButMovesNothing) {
    OWindow* w = NewWindow(200, 100, 0, nullptr, false);
    Counter* counter = new Counter;
    w->AddGraph(counter);
    w->Tick(200000);
    EXPECT_EQ(w->lastTick, 200000u);
    EXPECT_EQ(counter->ticks, 0);
}

TEST_F(TickTest, StopThenStartStaysClosing) {
    OWindow* w = NewWindow();
    w->Stop();
    w->Start();
    EXPECT_TRUE(w->stateBits & WINDOW_CLOSING);
    int before = plat::headless::PresentCount(w->hwnd);
    w->Present(true);
    EXPECT_EQ(plat::headless::PresentCount(w->hwnd), before);
}

TEST_F(TickTest, AClipRaisesTheWindowRateAndLeavingDoesNotLowerIt) {
    OWindow* w = NewWindow();
    OClip* clip = new OClip;
    clip->fps = 60;
    w->AddGraph(clip);
    EXPECT_EQ(w->tickRate, 60);
    EXPECT_EQ(TickPass(200000), 60);
    OClip* slower = new OClip;
    slower->fps = 10;
    w->AddGraph(slower);
    EXPECT_EQ(w->tickRate, 60);
    clip->Release();
    EXPECT_EQ(w->tickRate, 60);
}

TEST_F(TickTest, AGraphReleasedDuringATickDoesNotBreakTheWalk) {
    // A counter that releases its neighbour on its first tick.
    class Releaser : public OGraph {
    public:
        void Tick(uint32_t now) override {
            if (victim) victim->Release();
            victim = nullptr;
            OGraph::Tick(now);
        }
        OGraph* victim = nullptr;
    };
    OWindow* w = NewWindow();
    Releaser* releaser = new Releaser;
    Counter* victim = new Counter;
    Counter* last = new Counter;
    releaser->victim = victim;
    w->AddGraph(releaser);
    w->AddGraph(victim);
    w->AddGraph(last);
    w->Tick(200000);
    EXPECT_EQ(w->graphs.size(), 2u);
    EXPECT_EQ(last->order, 2);
    w->Tick(200020);
    EXPECT_EQ(last->ticks, 2);
}

namespace {

// A window whose step moves it, which only the window thread may do.
class MovingWindow : public OWindow {
public:
    explicit MovingWindow(OWindow* owner) : OWindow(owner) {}
    void Tick(uint32_t now) override {
        MoveTo(10, 10);
        OWindow::Tick(now);
    }
};

} // namespace

#ifndef NDEBUG
TEST_F(TickTest, ATickPassThatMakesAWindowThreadCallStopsWithALineAlsoOnTheWindowThread) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    gWindowTemplate.clientWidth = 100;
    gWindowTemplate.clientHeight = 50;
    auto* w = new MovingWindow(nullptr);
    ASSERT_EQ(w->createFailed, 0);
    w->Start();
    EXPECT_DEATH(TickPass(1000), "window-thread call SetWindowPos from a tick pass");
    // The same step's call made from a message acts.
    EXPECT_TRUE(w->MoveTo(20, 20));
}
#endif
