/*
 * Gives each test a headless platform with ticks run by hand and the clock set to 100000, and
 * takes it down afterwards. The helpers build windows through the global template, so a size set
 * there lasts until it is set again.
 */
#include "WindowFixture.h"
#include "engine/EngineLockGuard.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "tests/HeadlessStart.h"

void WindowTest::SetUp() {
    ASSERT_TRUE(StartHeadless(Ticks::ByHand));
    plat::headless::SetTime(100000);
    gWindowTemplate = OWindowTemplate();
}

void WindowTest::TearDown() {
    {
        EngineLockGuard lock;
        while (!gAllWindows.empty()) gAllWindows.back()->Destroy();
    }
    // Comes before the platform goes down, to deliver what the destroyed windows left queued.
    Pump();
    plat::Shutdown();
    EngineShutdown();
}

OWindow* WindowTest::NewWindow(int width, int height, uint32_t back, OWindow* owner, bool start) {
    gWindowTemplate.clientWidth = width;
    gWindowTemplate.clientHeight = height;
    gWindowTemplate.backColor = back;
    OWindow* w = new OWindow(owner);
    EXPECT_EQ(w->createFailed, 0);
    if (start) w->Start();
    return w;
}

OBitmap* WindowTest::NewSheet(OWindow* window, double x, double y, int width, int height, uint32_t rgb,
                              double z) {
    OBitmap* b = new OBitmap;
    b->Create(width, height, 24, rgb);
    // Differs from the fill in every channel: RED 0xFF0000 gives 0x7F8080.
    b->keyColor = rgb ^ 0x808080;
    b->MoveTo(x, y, z);
    if (window) window->AddGraph(b);
    return b;
}

void WindowTest::Pump() {
    plat::headless::DispatchWaiting();
}

uint32_t WindowTest::Shown(OWindow* window, int x, int y) {
    return plat::headless::Presented(window->hwnd).Pixel(x, y);
}
