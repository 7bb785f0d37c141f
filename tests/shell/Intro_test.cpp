/*
 * Checks the intro screen: its fade-in, the sound that comes with the text, the ways it closes and
 * the screen that follows it. Most tests drive a window built from pictures in memory and tick it
 * at made-up times, while the last one loads the real pictures and is skipped where they are
 * missing. Closing is seen as a message in the queue, so leftover messages must be cleared before
 * a test looks for one.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include "ShellFixture.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "shell/OWndIntro.h"
#include "shell/ScreenLoop.h"
#include "tests/TickPass.h"

namespace {

class Intro : public ShellTest {
protected:
    // An intro whose two pictures are made in memory, started as the window base starts it.
    OWndIntro* OpenIntro() {
        gWindowTemplate.clientWidth = 400;
        gWindowTemplate.clientHeight = 400;
        auto* intro = new OWndIntro(nullptr);
        intro->fireClip = MakeTestClip(new OClip(), 2, 40, 40);
        intro->textClip = MakeTestClip(new OClip(), 2, 40, 40);
        for (OClip* clip : {intro->fireClip, intro->textClip}) {
            clip->SetTransparency(254);
            intro->AddGraph(clip);
        }
        // The qualified call runs the base start only, as the intro's own Start loads the pictures
        // from the program folder.
        intro->OWindow::Start();
        // Messages from the start are handled now, so that CloseQueued later sees only what a test
        // caused.
        DispatchQueued();
        return intro;
    }

    bool CloseQueued(OWindow* window) {
        bool found = false;
        plat::Msg msg;
        // Reads the queue to its end even after a match. The messages are taken off without being
        // dispatched, so the window survives and the next check starts with an empty queue.
        while (plat::PeekMessage(msg))
            found = found || (msg.hwnd == window->hwnd && msg.message == plat::WM_CLOSE);
        return found;
    }
};

TEST_F(Intro, FadesInThenShowsTheTextWithItsSoundOnce) {
    OWndIntro* intro = OpenIntro();
    uint32_t now = 100000;
    int fadeTicks = 0;
    while (intro->fireClip->transparency != 0) {
        int before = intro->fireClip->transparency;
        TickAsPass(intro, now += 33);
        ++fadeTicks;
        EXPECT_EQ(intro->fireClip->transparency, before - 5 > 0 ? before - 5 : 0);
        // Stops the test if the fade ever stalls, instead of looping forever.
        ASSERT_LT(fadeTicks, 100);
    }
    // From 254 in steps of 5, fifty ticks leave 4 and the next one is held at 0, which makes 51.
    EXPECT_EQ(fadeTicks, 51);
    EXPECT_EQ(intro->textClip->transparency, 0);
    EXPECT_EQ(plat::headless::Sounds().size(), 1u);
    TickAsPass(intro, now += 33);
    EXPECT_EQ(plat::headless::Sounds().size(), 1u);
}

TEST_F(Intro, ClosesAtTheFirstTickAfterItsTime) {
    OWndIntro* intro = OpenIntro();
    // The time counts from the first tick, not from the opening: 3499 ms later the intro still
    // runs, and at 3500 ms it asks to close.
    TickAsPass(intro, 200000);
    EXPECT_EQ(intro->startTime, 200000u);
    TickAsPass(intro, 203499);
    EXPECT_FALSE(CloseQueued(intro));
    TickAsPass(intro, 203500);
    EXPECT_TRUE(CloseQueued(intro));
}

TEST_F(Intro, AnyKeyOrButtonClosesItAndItsEndOpensTheMenu) {
    OWndIntro* intro = OpenIntro();
    for (int key : {1, 2, 4, 32, 27}) {
        intro->KeyDown(key, 10, 10);
        EXPECT_TRUE(CloseQueued(intro)) << key;
    }
    // Cleared first, so that the menu seen below can only come from the window's end.
    gNextScreen = SCREEN_NONE;
    plat::headless::CloseButton(intro->hwnd);   // also from outside
    DispatchQueued();
    EXPECT_EQ(gNextScreen, SCREEN_MENU);
}

TEST_F(Intro, StartLoadsItsPictures) {
    if (!std::filesystem::exists(plat::ProgramFolder() + "clp"))
        GTEST_SKIP() << "needs the generated pictures in " << plat::ProgramFolder() << "clp";
    gWindowTemplate.clientWidth = 400;
    gWindowTemplate.clientHeight = 400;
    auto* intro = new OWndIntro(nullptr);
    ASSERT_TRUE(intro->Start());
    EXPECT_EQ(intro->tickRate, 30);
    EXPECT_EQ(intro->graphs.size(), 3u);
    EXPECT_EQ(intro->fireClip->transparency, 254);
    EXPECT_DOUBLE_EQ(intro->fireClip->x, 136);
    EXPECT_DOUBLE_EQ(intro->textClip->y, 276);
    EXPECT_EQ(intro->textClip->fps, 3);
    EXPECT_EQ(intro->dragRect.right, 0);
}

} // namespace
