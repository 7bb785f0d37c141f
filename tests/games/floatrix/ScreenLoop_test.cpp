#include <filesystem>
#include "FloatrixFixture.h"
#include "engine/OButton.h"
#include "engine/OWindow.h"
#include "engine/Ocontrol.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/FloatrixPrototypes.h"
#include "platform/Headless.h"
#include "shell/DataFilePath.h"
#include "shell/OWndKeys.h"
#include "shell/OWndOptions.h"
#include "shell/ScreenLoop.h"
#include "tests/games/ResultHelpers.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"
#include "tests/ScreenTurns.h"
#include "tests/TickPass.h"

namespace {

using ScreenLoopTest = FloatrixTest;

// Runs every queued message through its window and the screen loop, as the program's loop does.
void Pump() {
    int exitCode = 0;
    EXPECT_TRUE(RunScreenTurns(exitCode));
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
    EXPECT_TRUE(std::filesystem::exists(DataFilePath(kKeysFileName)));
    EXPECT_EQ(gCurrentGame, GAME_NONE);   // left with a score of 0
    EXPECT_GT(gAllWindows.size(), before);   // the menu that follows
}

TEST_F(ScreenLoopTest, TriadScreenIsTheHexagonalGame) {
    auto* triad = dynamic_cast<AGameFloatrixTriad*>(OpenScreen(SCREEN_TRIAD));
    ASSERT_NE(triad, nullptr);
    EXPECT_EQ(triad->initialRows, 6);
    EXPECT_EQ(triad->currentFigure, gFloatrixPrototypes[4]);
}

// The window built last, as the class asked for; null when it is another.
template <class W>
W* Newest() {
    return gAllWindows.empty() ? nullptr : dynamic_cast<W*>(gAllWindows.back());
}

TEST_F(ScreenLoopTest, KeyReboundInTheKeyWindowIsKeptAndMovesTheFigureNextTime) {
    gEffectsOn = 0;
    AGameFloatrix* column = OpenScreen(SCREEN_COLUMN);
    game = column;
    // Options, then its Keys button, as a player opens them over the game.
    column->OpenOptionsWindow();
    auto* options = Newest<OWndOptions>();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(options->keysButton, nullptr);
    RunAsTickPass([&] { options->OnCommand(options->keysButton, CONTROL_EVENT_CLICK); });
    Pump();
    auto* keys = Newest<OWndKeys>();
    ASSERT_NE(keys, nullptr);
    // MOVE LEFT waits for its key; 'A' becomes the binding, and OK keeps it.
    keys->KeyDown(plat::VK_LBUTTON, 100, 90);
    ASSERT_EQ(keys->capturing, 1);
    plat::headless::FocusWindow(keys->hwnd);
    plat::headless::Key("A", true);
    plat::headless::Key("A", false);
    Pump();
    EXPECT_EQ(keys->capturing, 0);
    RunAsTickPass([&] { keys->OnCommand(keys->okButton, CONTROL_EVENT_CLICK); });
    RunAsTickPass([&] { options->OnCommand(options->okButton, CONTROL_EVENT_CLICK); });
    Pump();
    EXPECT_EQ(Newest<OWndKeys>(), nullptr);
    EXPECT_EQ(Newest<OWndOptions>(), nullptr);
    EXPECT_EQ(column->keyCodes[0], 'A');

    // Leaving (for the menu, as its choice does) writes the bindings; the next Column window
    // reads them at its start.
    gScreenAfterClose = SCREEN_MENU;
    column->exitRequested = 1;
    column->KeyDown(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return column->leaveNow != 0; }));
    Pump();
    TScoresTable keyHolder;
    std::string stored;
    ReadDataFile(keyHolder, DataFilePath(kKeysFileName), stored);
    EXPECT_EQ(stored, "65\t39\t40\t38\t");
    for (OWindow* window : std::vector<OWindow*>(gAllWindows))
        window->Destroy();
    Pump();
    AGameFloatrix* again = OpenScreen(SCREEN_COLUMN);
    game = again;
    EXPECT_EQ(again->keyCodes[0], 'A');

    // Holding 'A' slides the waiting figure to the left; the left arrow no longer does.
    ASSERT_TRUE(StepUntil([&] { return !again->currentFigure->balls.empty(); }));
    for (AFloatrixBall* ball : again->currentFigure->balls) {
        ball->ShowFrame(9, true);
        ball->motion = MOTION_IDLE;
    }
    const double startX = again->currentFigure->x;
    plat::headless::FocusWindow(again->hwnd);
    plat::headless::Key("Left", true);
    Pump();
    Step();
    plat::headless::Key("Left", false);
    Pump();
    EXPECT_FALSE(again->currentFigure->movingLeft);
    EXPECT_EQ(again->currentFigure->x, startX);
    plat::headless::Key("A", true);
    Pump();
    Step();
    EXPECT_TRUE(again->currentFigure->movingLeft);
    ASSERT_TRUE(StepUntil([&] { return !again->currentFigure->movingLeft; }, 100));
    plat::headless::Key("A", false);
    Pump();
    EXPECT_LT(again->currentFigure->x, startX);
}

} // namespace

TEST_F(ScreenLoopTest, AGameOverUnderTheMenuOpensOneResultStoresOneRecordThenLeavesForTheChosenGame) {
    HeldScoresTable table;
    gPlayerName.clear();
    gEffectsOn = 0;
    gSaveGameOn = 1;
    OpenGame(GAME_COLUMN);
    auto pass = [&] {
        now += 40;
        plat::headless::SetTime(now);
        TickPass(now);
    };
    // A push of three rows with balls in the bottom rows: the end sequence.
    ClearBoard();
    for (int32_t cell = 150; cell < 180; cell += 3)
        PutBall(cell, cell % 6);
    for (int32_t cell = 0; cell < 10; ++cell)
        PutBall(cell, cell % 6);
    game->score = 210;
    game->SchedulePush(3);
    ASSERT_NO_FATAL_FAILURE(EndUnderTheMenuChooseAndAnswer(game, 450, pass, [&] { DispatchQueued(); }));
    // The result is stored once and a new game starts; then the game leaves for the choice.
    for (int i = 0; i < 3000 && gCloseRequest.load() == nullptr; ++i) {
        pass();
        DispatchQueued();
    }
    EXPECT_EQ(table.Records(), std::vector<std::string>{"Novice|41|210"});
    EXPECT_EQ(OpenWindowsOf<OWndResult>(), 0);
    EXPECT_EQ(gCloseRequest.load(), game);
    EXPECT_EQ(gScreenAfterClose, SCREEN_DEUCE);
}
