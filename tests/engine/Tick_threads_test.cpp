// The real tick thread: it steps started windows on its own, ends without waiting out a bound
// when the main window goes (from inside its window procedure too), starts again afterwards, and
// finishes the pass under way when the process ends at once.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OGraph.h"
#include "engine/OWindow.h"
#include "platform/Ending.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "tests/HeadlessStart.h"
#include "tests/WaitUntil.h"

namespace {

using Clock = std::chrono::steady_clock;

class Counter : public OGraph {
public:
    void Tick(uint32_t now) override {
        ++ticks;
        OGraph::Tick(now);
    }
    int ticks = 0;
};

class TickThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadless(Ticks::OnTickThread));
        gWindowTemplate = OWindowTemplate();
        gWindowTemplate.clientWidth = 100;
        gWindowTemplate.clientHeight = 50;
    }
    void TearDown() override {
        EngineShutdown();
        {
            EngineLockGuard lock;
            while (!gAllWindows.empty()) gAllWindows.back()->Destroy();
        }
        plat::Shutdown();
    }

    // A started main window with a counting graph.
    OWindow* NewMainWindow(Counter*& counter) {
        EngineLockGuard lock;
        OWindow* w = new OWindow(nullptr);
        w->quitOnDestroy = 1;
        w->tickRate = 100;
        counter = new Counter;
        w->AddGraph(counter);
        w->Start();
        return w;
    }

    // Waits until the counter saw at least n ticks; false after two seconds.
    bool WaitForTicks(Counter* counter, int n) {
        return WaitUntil(
            [&] {
                EngineLockGuard lock;
                return counter->ticks >= n;
            },
            std::chrono::seconds(2), std::chrono::milliseconds(5));
    }

    bool QuitQueued() {
        plat::Msg msg;
        for (int i = 0; i < 100 && plat::PeekMessage(msg); ++i) plat::DispatchMessage(msg);
        return msg.message == plat::WM_QUIT;
    }
};

} // namespace

TEST_F(TickThreadTest, StepsAStartedWindowAndEndsAtOnceWithTheMainWindow) {
    Counter* counter = nullptr;
    OWindow* w = NewMainWindow(counter);
    ASSERT_TRUE(gTickThread.joinable());
    EXPECT_TRUE(WaitForTicks(counter, 3));
    auto start = Clock::now();
    w->Destroy();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(gTickThread.joinable());
    EXPECT_TRUE(QuitQueued());
}

TEST_F(TickThreadTest, TheMainWindowDestroyedInItsOwnMessageEndsWithoutDeadlock) {
    Counter* counter = nullptr;
    OWindow* w = NewMainWindow(counter);
    EXPECT_TRUE(WaitForTicks(counter, 1));
    auto start = Clock::now();
    // WM_DESTROY reaches the window while its procedure holds the engine lock.
    plat::DestroyWindow(w->hwnd);
    EXPECT_TRUE(QuitQueued());
    EngineShutdown();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_FALSE(gTickThread.joinable());
}

TEST_F(TickThreadTest, AWindowAfterShutDownStartsTheEngineAgain) {
    Counter* counter = nullptr;
    NewMainWindow(counter)->Destroy();
    EXPECT_FALSE(gTickThread.joinable());
    OWindow* again = NewMainWindow(counter);
    EXPECT_TRUE(gTickThread.joinable());
    EXPECT_TRUE(WaitForTicks(counter, 2));
    again->Destroy();
}

namespace {

// Ends the engine from its own tick once.
class EndsTheEngine : public Counter {
public:
    void Tick(uint32_t now) override {
        Counter::Tick(now);
        if (ticks == 1) EngineShutdown();
    }
};

} // namespace

TEST_F(TickThreadTest, EndingTheEngineOnTheTickThreadLetsTheThreadGoInsteadOfWaitingForItself) {
    OWindow* w = nullptr;
    EndsTheEngine* ender = nullptr;
    {
        EngineLockGuard lock;
        w = new OWindow(nullptr);
        w->tickRate = 100;
        ender = new EndsTheEngine;
        w->AddGraph(ender);
        w->Start();
    }
    EXPECT_TRUE(WaitForTicks(ender, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));   // the thread has run out
    {
        EngineLockGuard lock;
        EXPECT_EQ(ender->ticks, 1);
        EXPECT_FALSE(gTickThread.joinable());
    }
    w->Destroy();
}

namespace {

// A pass still under way when the process ends at once: it lasts until the tick thread is told
// to end (ten seconds at most), then marks that it ended.
std::atomic<bool> gInLongPass{false};
std::atomic<bool> gLongPassEnded{false};

class LongPass : public Counter {
public:
    void Tick(uint32_t now) override {
        Counter::Tick(now);
        gInLongPass = true;
        gQuitEvent.Wait(10000);
        gLongPassEnded = true;
    }
};

// Added before the engine's own step, so it runs after that one, just before the process ends.
void SayWhetherTheLongPassEnded() {
    std::fputs(gLongPassEnded ? "the pass ended\n" : "the pass was cut off\n", stderr);
}

} // namespace

// The display goes in the middle of a pass: the process ends only once that pass has ended, so
// that what it writes is written.
TEST_F(TickThreadTest, EndingAtOnceWaitsForThePassUnderWay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            plat::AddEndAtOnceStep(&SayWhetherTheLongPassEnded);
            {
                EngineLockGuard lock;
                OWindow* w = new OWindow(nullptr);
                w->tickRate = 100;
                w->AddGraph(new LongPass);
                w->Start();
            }
            WaitUntil([] { return gInLongPass.load(); }, std::chrono::seconds(10));
            plat::EndAtOnce(3);
        },
        ::testing::ExitedWithCode(3), "^the pass ended\n$");
}
