#include <filesystem>
#include "FloatrixFixture.h"
#include "engine/OWindow.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/FloatrixPrototypes.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "shell/ScreenLoop.h"

namespace {

using ScreenLoopTest = FloatrixTest;

// Runs every queued message through its window and the screen loop, as the program's loop does.
int Pump() {
    int exitCode = 0, count = 0;
    plat::Msg msg;
    while (plat::PeekMessage(msg)) {
        plat::DispatchMessage(msg);
        EXPECT_TRUE(ServeScreenRequests(exitCode));
        ++count;
    }
    return count;
}

// The screen loop's construction of a rising-figures screen.
AGameFloatrix* OpenScreen(int32_t screen) {
    gWindowTemplate.clientWidth = 800;
    gWindowTemplate.clientHeight = 600;
    gWindowTemplate.styleFlags = 3;
    gCurrentGame = static_cast<int8_t>(screen - SCREEN_AIMZAP);
    AGameFloatrix* window = NewFloatrixScreen(screen);
    window->deleteOnDestroy = 1;
    EXPECT_TRUE(StartFloatrixScreen(window, screen));
    return window;
}

TEST_F(ScreenLoopTest, ColumnOpensPlaysByKeysAndLeavesThroughTheLoop) {
    const size_t before = gAllWindows.size();
    AGameFloatrix* column = OpenScreen(SCREEN_COLUMN);
    ASSERT_EQ(gAllWindows.size(), before + 1);
    EXPECT_EQ(column->currentFigure, gFloatrixPrototypes[0]);
    EXPECT_EQ(column->nextFigure, gFloatrixPrototypes[1]);
    game = column;

    ASSERT_TRUE(StepUntil([&] { return !column->currentFigure->balls.empty(); }));
    for (AFloatrixBall* ball : column->currentFigure->balls) {
        ball->ShowFrame(9, true);
        ball->motion = MOTION_IDLE;
    }
    // FAST MOVE (the up arrow) through the window's own message path starts the figure.
    plat::headless::FocusWindow(column->hwnd);
    plat::headless::Key("Up", true);
    plat::headless::Key("Up", false);
    Pump();
    EXPECT_TRUE(column->currentFigure->rising);
    EXPECT_EQ(column->currentFigure->speed, FIGURE_FAST_SPEED);
    ASSERT_TRUE(StepUntil([&] { return column->currentFigure->balls.empty() || column->matchPasses > 0; }));

    // Leaving for the menu: the game waits for a quiet board, then saves its keys and hands
    // itself to the loop, which builds the next screen.
    gScreenAfterClose = SCREEN_MENU;
    column->exitRequested = 1;
    column->KeyDown(0, 0, 0);
    EXPECT_EQ(column->leaveConfirmed, 1);
    ASSERT_TRUE(StepUntil([&] { return column->leaveNow != 0; }));
    Pump();
    EXPECT_TRUE(std::filesystem::exists("keys.dat"));
    EXPECT_EQ(gCurrentGame, GAME_NONE);   // left with a score of 0
    EXPECT_GT(gAllWindows.size(), before);   // the menu that follows
}

TEST_F(ScreenLoopTest, TriadScreenIsTheHexagonalGame) {
    auto* triad = dynamic_cast<AGameFloatrixTriad*>(OpenScreen(SCREEN_TRIAD));
    ASSERT_NE(triad, nullptr);
    EXPECT_EQ(triad->initialRows, 6);
    EXPECT_EQ(triad->currentFigure, gFloatrixPrototypes[4]);
}

} // namespace
