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
#include "tests/games/PanelCommands.h"
#include "tests/games/ResultHelpers.h"

namespace {

using Screen = AimzapTest;

TEST_F(Screen, PanelButtonsRunTheirCommandsAsTickPasses) {
    OGameWindow* game = OpenGame();
    ExpectPanelCommandsAsTickPasses(game, 0);  // no panel button pauses this game
    // Nothing to lose: the new game starts within the pass, with no question.
    game->score = 0;
    game->fillQueue.clear();
    RunPanelCommand(game, HUD_NEW_GAME);
    EXPECT_FALSE(game->fillQueue.empty());
    EXPECT_EQ(TakePostedKeyZeros(game), 0);
}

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

TEST_F(Screen, AGameOverUnderTheMenuOpensOneResultStoresOneRecordThenLeavesForTheChosenGame) {
    HeldScoresTable table;
    gPlayerName.clear();
    gEffectsOn = 0;
    OGameWindow* game = OpenGame();
    auto pass = [&] {
        now += 17;
        plat::headless::SetTime(now);
        TickPass(now);
    };
    // A column from the top to the bottom row: a miss ends the game.
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < AIM_ROWS; ++row)
        cells.push_back({row * 17, 1 + row % 2});
    LayBoard(game, cells, 0, 1);
    game->score = 210;
    game->KeyDown(plat::VK_LBUTTON, 294, 100);
    ASSERT_TRUE(StepUntil(game, [&] { return game->endPhase != 0; }, 500));
    ASSERT_NO_FATAL_FAILURE(EndUnderTheMenuChooseAndAnswer(game, 230, pass, [&] { DispatchQueued(); }));
    // The result is stored once and a new game starts; then the game leaves for the choice.
    for (int i = 0; i < 100 && gCloseRequest.load() == nullptr; ++i) {
        pass();
        DispatchQueued();
    }
    EXPECT_EQ(table.Records(), std::vector<std::string>{"Novice|1|210"});
    EXPECT_EQ(OpenWindowsOf<OWndResult>(), 0);
    EXPECT_EQ(gCloseRequest.load(), game);
    EXPECT_EQ(gScreenAfterClose, SCREEN_SQUARES);
}
