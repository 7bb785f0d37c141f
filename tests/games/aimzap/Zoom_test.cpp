// The aim-and-shoot window zoomed with the generated pictures: the balls and the pieces of the
// frame keep no key-blue fringe, and the planet logo on the panel sits in no visible box.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include "AimzapFixture.h"
#include "engine/Nearest.h"
#include "engine/OWindow.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "platform/Headless.h"
#include "shell/Settings.h"

namespace {

using Zoom = AimzapTest;

// The key blue mixed into the light colours of the window: blue near full, red and green alike
// and halfway down. No picture holds such pixels, so at 1:1 there are only a few.
int FringePixels(const plat::headless::Image& shot) {
    int count = 0;
    for (size_t i = 0; i + 2 < shot.rgb.size(); i += 3) {
        const int r = shot.rgb[i], g = shot.rgb[i + 1], b = shot.rgb[i + 2];
        count += b >= 245 && std::abs(r - g) <= 3 && r >= 40 && r <= 175 && g >= 40 && g <= 175;
    }
    return count;
}

int Difference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// Runs check(shot, width) on what the window presents at 800, 640 and 512 wide (the smaller
// zoom area of the panel, twice).
template <class Check>
void AtEveryZoom(OGameWindow* game, Check check) {
    for (int width : {800, 640, 512}) {
        SCOPED_TRACE(width);
        if (width != 800)
            game->KeyDown(plat::VK_LBUTTON, 775, 250);
        ASSERT_EQ(game->clientWidth, width);
        game->Present(true);
        const plat::headless::Image shot = plat::headless::Presented(game->hwnd);
        ASSERT_EQ(shot.width, width);
        check(shot, width);
    }
}

TEST_F(Zoom, FramesAndBallsKeepNoFringeAndTheLogoNoBox) {
    gSaveGameOn = 0;
    OGameWindow* game = OpenGame();
    ASSERT_TRUE(StepUntil(game, [&] {
        return game->cannonBall != nullptr && game->cannonBall->motion == BALL_RESTING && !game->rotating;
    }));
    AtEveryZoom(game, [](const plat::headless::Image& shot, int width) {
        EXPECT_LT(FringePixels(shot), 100);

        // The logo (70 x 70 at 612, 107) lies behind an opening of the panel: along the edges of
        // that square, the pixels just inside match those just outside (the menu button at 669,
        // 176 covers its lower right corner).
        const double s = width / 800.0;
        const int left = Nearest(612 * s), top = Nearest(107 * s);
        const int right = Nearest(682 * s) - 1, bottom = Nearest(177 * s) - 1;
        int step = 0;
        for (int x = left + 2; x < right - 1; ++x) {
            step = std::max(step, Difference(shot.Pixel(x, top), shot.Pixel(x, top - 1)));
            if (x < Nearest(669 * s) - 1)
                step = std::max(step, Difference(shot.Pixel(x, bottom), shot.Pixel(x, bottom + 1)));
        }
        for (int y = top + 2; y < bottom - 1; ++y) {
            step = std::max(step, Difference(shot.Pixel(left, y), shot.Pixel(left - 1, y)));
            step = std::max(step, Difference(shot.Pixel(right, y), shot.Pixel(right + 1, y)));
        }
        EXPECT_LE(step, 8);
    });
}

TEST_F(Zoom, TheLeftColumnShowsTheOutlineOfTheTopRowAtEveryZoom) {
    gSaveGameOn = 0;
    AtEveryZoom(OpenGame(), [](const plat::headless::Image& shot, int width) {
        // The frame's top row, away from the corners, against the window's first column: zoomed,
        // each piece blends the outline with the band next to it a little differently.
        const uint32_t outline = shot.Pixel(width * 3 / 8, 0);
        EXPECT_GT(Difference(outline, 0xCCCCFF), 30);
        int off = 0;
        for (int y = width / 50; y < shot.height - width / 50; ++y)
            off += Difference(shot.Pixel(0, y), outline) > 10;
        EXPECT_EQ(off, 0);
    });
}

TEST_F(Zoom, TheZoomImagesKeepBothBordersClearOfTheWindowEdge) {
    // Along the middle row of each zoom image (773, 45 and 773, 243; 32 high), its dark border
    // shows on both sides, and the right one stands at least two pixels in from the last column.
    gSaveGameOn = 0;
    AtEveryZoom(OpenGame(), [](const plat::headless::Image& shot, int width) {
        const double s = width / 800.0;
        for (int top : {45, 243}) {
            const int y = Nearest((top + 16) * s);
            auto dark = [&](int x) { return int((shot.Pixel(x, y) >> 16) & 0xFF) < 130; };
            int left = Nearest(765 * s), right = width - 1;
            while (left < width && !dark(left))
                ++left;
            while (right > left && !dark(right))
                --right;
            EXPECT_LE(left, Nearest(775 * s));
            EXPECT_GE(right - left, Nearest(18 * s));
            EXPECT_LE(right, width - 4);
        }
    });
}

} // namespace
