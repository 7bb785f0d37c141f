// A clip file loaded into a window, animated, moved and faded by the window's steps, and the
// composed pixels read back, at scale 1 and zoomed.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "ClipWriter.h"
#include "WindowFixture.h"
#include "engine/EngineLockGuard.h"
#include "engine/OClip.h"

namespace {

class DemoTest : public WindowTest {
protected:
    void TearDown() override {
        std::remove(path.c_str());
        WindowTest::TearDown();
    }

    // Two 20 x 20 frames at 10 per second: red with a keyed bottom row, then blue.
    void WriteFile() {
        TestClip file;
        file.fps = 10;
        TestImage red = SolidImage(20, 20, RED, 0xFF00FF);
        for (int x = 0; x < 20; ++x) {
            red.rows[size_t(x) * 3] = 0xFF;        // the first stored row is the bottom one
            red.rows[size_t(x) * 3 + 1] = 0x00;
            red.rows[size_t(x) * 3 + 2] = 0xFF;
        }
        file.images = {red, SolidImage(20, 20, BLUE, 0xFF00FF)};
        file.frames = {{0, 0, 0, 0, {}}, {0, 0, 0, 1, {}}};
        std::ofstream(path, std::ios::binary) << WriteClip(file);
    }

    std::string path = ::testing::TempDir() + "demo_test.clp";
};

} // namespace

TEST_F(DemoTest, LoadAnimateMoveFadeAndZoom) {
    WriteFile();
    const uint32_t start = 100000;
    OWindow* w = NewWindow(200, 100, GREY);
    OClip* clip = nullptr;
    {
        EngineLockGuard lock;
        clip = new OClip;
        ASSERT_TRUE(clip->LoadFile(path.c_str()));
        ASSERT_EQ(clip->frameCount, 2);
        clip->MoveTo(10, 10, 0);
        w->AddGraph(clip);
    }

    TickPass(start);
    Pump();
    EXPECT_EQ(Shown(w, 15, 15), RED);
    EXPECT_EQ(Shown(w, 15, 29), GREY);   // the keyed row
    EXPECT_EQ(Shown(w, 9, 15), GREY);

    // Animate: the next frame after a tenth of a second.
    plat::headless::SetTime(start + 100);
    TickPass(start + 100);
    Pump();
    EXPECT_EQ(Shown(w, 15, 15), BLUE);
    EXPECT_EQ(Shown(w, 15, 29), BLUE);

    // Move: five pixels per step to the right.
    {
        EngineLockGuard lock;
        clip->SetVelocity(5, 0, 0);
    }
    TickPass(start + 120);
    Pump();
    EXPECT_EQ(clip->x, 15);
    EXPECT_EQ(Shown(w, 12, 15), GREY);
    EXPECT_EQ(Shown(w, 34, 15), BLUE);
    EXPECT_EQ(Shown(w, 35, 15), GREY);

    // Fade: half over the grey background (blue 255 over 128 gives 191, 0 over 128 gives 64).
    {
        EngineLockGuard lock;
        clip->SetVelocity(0, 0, 0);
        clip->SetTransparency(128);
    }
    TickPass(start + 140);
    Pump();
    EXPECT_EQ(Shown(w, 20, 15), 0x4040BFu);

    // Zoomed to twice the size: the faded picture covers twice the client pixels.
    {
        EngineLockGuard lock;
        ASSERT_TRUE(w->SetClientSize(400, 200, 0));
    }
    Pump();
    {
        EngineLockGuard lock;
        w->Present(true);
    }
    Pump();
    EXPECT_EQ(Shown(w, 50, 40), 0x4040BFu);
    EXPECT_EQ(Shown(w, 20, 40), GREY);
    EXPECT_EQ(Shown(w, 80, 40), GREY);
}
