// The seven game screens as the screen loop builds them, with the generated pictures, zoomed with
// the panel's zoom areas: what each window shows on the screen and where it stands.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OWindow.h"
#include "platform/Headless.h"
#include "shell/GameTable.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "tests/FreshShell.h"
#include "tests/HeadlessProgram.h"

namespace {

class Screens : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(StartHeadlessProgram(Ticks::ByHand, GeneratedFiles::Leave));
        LoadProgramTables(GeneratedFiles::Load);
        EngineLockGuard lock;
        gGameTable.buildFigurePrototypes();
    }
    static void TearDownTestSuite() {
        gGameTable.deleteFigurePrototypes();
        ReleaseGeneratedFiles();
    }
    void SetUp() override {
        ResetShellGlobals();
        // No saved game is read or written.
        gSaveGameOn = 0;
        LockEngine();
    }
    void TearDown() override {
        DestroyLiveWindows();
        UnlockEngine();
        plat::headless::DispatchWaiting();
    }

    // The screen as the loop builds it.
    static OWindow* Build(int32_t screen) {
        int exitCode = 0;
        EXPECT_TRUE(BuildScreen(screen, exitCode));
        return gAllWindows.back();
    }
    // A click on the panel's larger or smaller zoom area.
    static void ZoomArea(OWindow* window, bool larger) {
        window->KeyDown(plat::VK_LBUTTON, 775, larger ? 60 : 250);
    }
};

// Every game's screen, in the order of the games.
std::vector<int32_t> GameScreenIds() {
    std::vector<int32_t> screens;
    for (int game = 0; game < kGameCount; ++game)
        screens.push_back(SCREEN_AIMZAP + game);
    return screens;
}

constexpr uint32_t kBackground = 0xCCCCFF;

int Difference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

TEST_F(Screens, WhatTheWindowShowsIsRimmedByTheOutlineAtEveryZoom) {
    // At 800 the frame's top row halfway along the board is the outline, the row below it the dark
    // band. Zoomed, the pieces blend the two a little differently; still every column and row at the
    // edges of what the desktop shows, but for the rounded corners, lies nearer the outline than
    // the background or the band.
    for (int32_t screen : GameScreenIds()) {
        OWindow* game = Build(screen);
        uint32_t outline = 0, band = 0;
        for (int width : {800, 640, 512}) {
            SCOPED_TRACE(testing::Message() << "screen " << screen << " at " << width);
            if (width != 800)
                ZoomArea(game, false);
            ASSERT_EQ(game->clientWidth, width);
            game->Present(true);
            const plat::headless::Image shot = plat::headless::Shown(game->hwnd).image;
            if (width == 800) {
                outline = shot.Pixel(shot.width / 2 - 110, 0);
                band = shot.Pixel(shot.width / 2 - 110, 1);
                ASSERT_GT(Difference(outline, kBackground), 30);
                ASSERT_GT(Difference(outline, band), 30);
            }
            auto off = [&](int x, int y) {
                const uint32_t p = shot.Pixel(x, y);
                const int d = Difference(p, outline);
                return d >= Difference(p, kBackground) || d >= Difference(p, band) ? 1 : 0;
            };
            const int corner = width / 26;
            int offColumns = 0, offRows = 0;
            for (int y = corner; y < shot.height - corner; ++y)
                offColumns += off(0, y) + off(shot.width - 1, y);
            for (int x = corner; x < shot.width - corner; ++x)
                offRows += off(x, 0) + off(x, shot.height - 1);
            EXPECT_EQ(offColumns, 0);
            EXPECT_EQ(offRows, 0);
        }
        game->Destroy();
    }
}

TEST_F(Screens, EachZoomStepBackPutsTheWindowWhereItStood) {
    // 800 -> 640 -> 512 -> 640 -> 800: where the desktop shows the window at each width.
    for (int32_t screen : GameScreenIds()) {
        SCOPED_TRACE(screen);
        OWindow* game = Build(screen);
        std::vector<std::pair<int, int>> places;
        auto note = [&] {
            const plat::headless::ShownWindow shown = plat::headless::Shown(game->hwnd);
            places.emplace_back(shown.screenX, shown.screenY);
        };
        note();
        for (bool larger : {false, false, true, true}) {
            ZoomArea(game, larger);
            note();
        }
        ASSERT_EQ(game->clientWidth, 800);
        EXPECT_EQ(places[3], places[1]);
        EXPECT_EQ(places[4], places[0]);
        game->Destroy();
    }
}

} // namespace
