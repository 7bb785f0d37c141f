// The aim-and-shoot window opened through the screen loop, played with the mouse.
#include <gtest/gtest.h>
#include "AimzapFixture.h"
#include "engine/EngineLock.h"
#include "engine/OWindow.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

namespace {

using Screen = AimzapTest;

TEST_F(Screen, MenuChoiceOpensTheGameAndAClickShoots) {
    gSaveGameOn = 0;
    gNextScreen = SCREEN_AIMZAP;
    gScreenAfterClose = SCREEN_MENU;
    int exitCode = 0;
    ASSERT_TRUE(ServeScreenRequests(exitCode));
    auto* game = dynamic_cast<OGameWindow*>(gAllWindows.back());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(gCurrentGame, GAME_AIMZAP);
    EXPECT_EQ(game->title, "Orbalon");
    EXPECT_EQ(game->logicalWidth, 800);
    EXPECT_EQ(game->stopped, 0);

    // The tick thread's passes, by hand: the board fills and the first ball comes to rest.
    auto pass = [&] {
        now += 17;
        plat::headless::SetTime(now);
        TickPass(now);
    };
    for (int i = 0; i < 3000 && !(game->cannonBall != nullptr && game->cannonBall->motion == BALL_RESTING &&
                                  !game->rotating);
         ++i)
        pass();
    ASSERT_NE(game->cannonBall, nullptr);
    const int before = BallCount(game);

    UnlockEngine();
    plat::headless::MouseMove(game->hwnd, 294, 200);
    plat::headless::MouseButton(game->hwnd, 1, true, 294, 200);
    plat::headless::MouseButton(game->hwnd, 1, false, 294, 200);
    DispatchQueued();
    LockEngine();
    ASSERT_NE(game->cannonBall, nullptr);
    EXPECT_EQ(game->cannonBall->motion, BALL_FLYING);
    EXPECT_EQ(SoundsOf(4), 1);
    const int target = game->targetCell;
    OBall* shot = game->cannonBall;
    for (int i = 0; i < 500 && game->cannonBall == shot; ++i)
        pass();
    EXPECT_EQ(game->board[target], shot);
    EXPECT_EQ(shot->x, CellX(target));
    EXPECT_GE(BallCount(game), before - 30);
    EXPECT_GT(plat::headless::PresentCount(game->hwnd), 0);
}

} // namespace
