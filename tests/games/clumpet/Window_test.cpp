#include <cstdio>
#include <gtest/gtest.h>
#include "ClumpetFixture.h"
#include "engine/EngineLock.h"
#include "engine/Ocontrol.h"
#include "engine/OWindow.h"
#include "games/clumpet/AClumpetBall.h"
#include "games/clumpet/AGameClumpetBubbles.h"
#include "games/clumpet/AGameClumpetHexagons.h"
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "shell/OWndMenu.h"
#include "shell/OWndResult.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "tests/games/PanelCommands.h"
#include "tests/games/ResultHelpers.h"
#include "tests/FreshShell.h"
#include "tests/ScreenTurns.h"
#include "tests/TickPass.h"

namespace {

class Window : public ClumpetTest {
protected:
    static OWindow* Newest() { return gAllWindows.empty() ? nullptr : gAllWindows.back(); }
    // Passes of the tick thread, one millisecond apart, until the game serves input.
    bool PassUntilReady(AGameClumpet* game) {
        for (int i = 0; i < 20000 && !game->inputReady; ++i) {
            plat::headless::AdvanceTime(1);
            TickPass(plat::TimeGetTime());
        }
        return game->inputReady != 0;
    }
    // Dispatches messages and serves the screen loop after each, as the loop does.
    void RunLoop() {
        int exitCode = 0;
        ASSERT_TRUE(RunScreenTurns(exitCode));
    }
    // One pass of the tick thread, two milliseconds after the last.
    void Pass() {
        plat::headless::AdvanceTime(2);
        TickPass(plat::TimeGetTime());
    }
    void Press(AGameClumpet* game, int slot) {
        RunAsTickPass([&] { game->OnCommand(static_cast<OControl*>(game->hud[slot]), CONTROL_EVENT_CLICK); });
    }
    // The pointer comes to rest at the client point without the window seeing it arrive (as over
    // a window that was disabled or that opened under it).
    void RestPointerUnseen(AGameClumpet* game, int x, int y) {
        plat::headless::MouseMove(game->hwnd, x, y);
        plat::Msg msg;
        while (plat::PeekMessage(msg))
            if (msg.message != plat::WM_MOUSEMOVE)
                plat::DispatchMessage(msg);
    }
    // A settled board of one group that waits for its settle step.
    AGameClumpet* Settling() {
        auto* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
        PutRows(game, {"000"});
        game->speedLevel = 4;
        game->settlePending = 1;
        return game;
    }
    static void CentreOf(OClip* graph, int* x, int* y) {
        *x = static_cast<int>(graph->x + graph->width / 2);
        *y = static_cast<int>(graph->y + graph->height / 2);
    }
};

TEST_F(Window, TheSettleStepRefreshesThePanelUnderTheRestingPointerAndTheCaptureFollows) {
    // The step lights up what a resting pointer is over, a panel button too, and lets go of a
    // button the pointer has left; the platform's capture follows on the window thread, so that a
    // click without a move finds the button.
    const struct Case {
        const char* name;
        bool seenOnButton;   // the window saw the pointer arrive on the button before it left
        bool restsOnButton;  // else on the group
    } cases[] = {{"arrived on a button", false, true}, {"left a button", true, false}};
    for (const Case& c : cases) {
        AGameClumpet* game = Settling();
        auto* button = static_cast<OControl*>(game->hud[HUD_NEW_GAME]);
        int bx = 0, by = 0;
        CentreOf(button, &bx, &by);
        const Point p = game->CellToPixel(0);
        if (c.seenOnButton) {
            plat::headless::MouseMove(game->hwnd, bx, by);
            DispatchQueued();
            ASSERT_EQ(game->captureControl, button) << c.name;
        }
        const int x = c.restsOnButton ? bx : static_cast<int>(p.x) + 10;
        const int y = c.restsOnButton ? by : static_cast<int>(p.y) + 10;
        RestPointerUnseen(game, x, y);
        ASSERT_TRUE(StepUntilReady(game)) << c.name;
        EXPECT_EQ(game->hoverGroup.empty(), c.restsOnButton) << c.name;
        EXPECT_EQ((button->inputState & CONTROL_STATE_HOVER) != 0, c.restsOnButton) << c.name;
        DispatchQueued();
        EXPECT_EQ(game->captureControl, c.restsOnButton ? button : nullptr) << c.name;
        EXPECT_EQ(plat::GetCapture() == game->hwnd, c.restsOnButton) << c.name;
        if (c.restsOnButton) {
            plat::headless::MouseButton(game->hwnd, 1, true, x, y);
            plat::headless::MouseButton(game->hwnd, 1, false, x, y);
            DispatchQueued();
            EXPECT_EQ(game->commandControl, button) << c.name;
        }
        game->Destroy();
    }
}

TEST_F(Window, ASettleUnderTheMenuGivesTheButtonBehindItNoCapture) {
    // The menu opened from its button: the menu's passes step the game behind it, whose settle
    // finds the pointer resting on that button; the disabled game may hold no capture.
    gEffectsOn = 0;
    AGameClumpet* game = Settling();
    auto* button = static_cast<OControl*>(game->hud[HUD_MENU]);
    int x = 0, y = 0;
    CentreOf(button, &x, &y);
    plat::headless::MouseMove(game->hwnd, x, y);
    RunLoop();
    ASSERT_EQ(game->captureControl, button);
    game->OpenMenuWindow();
    OWndMenu* menu = NewestWindowOf<OWndMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(PassUntilReady(game));
    RunLoop();
    EXPECT_EQ(game->captureControl, nullptr);
    EXPECT_EQ(button->inputState, 0);
    EXPECT_NE(plat::GetCapture(), game->hwnd);
    // Back from the menu, the next move over the button takes the capture as an arrival does.
    menu->Destroy();
    plat::headless::MouseMove(game->hwnd, x + 1, y);
    RunLoop();
    EXPECT_EQ(game->captureControl, button);
    EXPECT_EQ(plat::GetCapture(), game->hwnd);
}

TEST_F(Window, TheScreenLoopOpensAGameAndAClickBurstsTheHoveredGroup) {
    struct Case { int32_t screen; int8_t game; };
    for (const Case& c : {Case{SCREEN_SQUARES, GAME_SQUARES}, Case{SCREEN_HEXAGONS, GAME_HEXAGONS},
                          Case{SCREEN_BUBBLES, GAME_BUBBLES}}) {
        int exitCode = 0;
        gNextScreen = c.screen;
        ASSERT_TRUE(ServeScreenRequests(exitCode));
        auto* game = dynamic_cast<AGameClumpet*>(Newest());
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(gCurrentGame, c.game);
        EXPECT_EQ(game->title, "Orbalon");
        EXPECT_EQ(c.screen == SCREEN_HEXAGONS, dynamic_cast<AGameClumpetHexagons*>(game) != nullptr);
        EXPECT_EQ(c.screen == SCREEN_BUBBLES, dynamic_cast<AGameClumpetBubbles*>(game) != nullptr);
        EXPECT_EQ(game->gameStarted, 1);
        game->speedLevel = 4;
        ASSERT_TRUE(PassUntilReady(game));

        // The pointer over the top-left ball lights its group; the click bursts it.
        const Point p = game->CellToPixel(0);
        const int x = static_cast<int>(p.x) + 12, y = static_cast<int>(p.y) + 12;
        plat::headless::MouseMove(game->hwnd, x, y);
        RunLoop();
        ASSERT_FALSE(game->hoverGroup.empty());
        const int n = static_cast<int>(game->hoverGroup.size());
        const int presents = plat::headless::PresentCount(game->hwnd);
        plat::headless::MouseButton(game->hwnd, 1, true, x, y);
        plat::headless::MouseButton(game->hwnd, 1, false, x, y);
        RunLoop();
        EXPECT_EQ(game->inputReady, 0);
        EXPECT_EQ(static_cast<int>(game->removalQueue.size()), n);
        EXPECT_EQ(game->missesLeft, game->missAllowance - (n <= 2 ? 1 : 0));
        ASSERT_TRUE(PassUntilReady(game));
        EXPECT_EQ(BallsOnBoard(game), CLUMPET_CELLS - n);
        EXPECT_EQ(game->score - game->bonusTotal, 5 * n * (n + 1));
        EXPECT_GT(plat::headless::PresentCount(game->hwnd), presents);
        game->Destroy();
    }
}

TEST_F(Window, TheCloseBoxOnlyAsks) {
    auto* game = Open<AGameClumpet>(GAME_SQUARES);
    bool allowed = true;
    game->QueryClose(&allowed);
    EXPECT_FALSE(allowed);
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(game->exitRequested, 1);
    EXPECT_EQ(gScreenAfterClose, SCREEN_QUIT);
    EXPECT_EQ(TakePostedKeyZeros(game), 1);
    game->KeyDown(0, 0, 0);
    EXPECT_EQ(game->leaveConfirmed, 0);
    EXPECT_EQ(game->closed, 0);
}

TEST_F(Window, AnotherGameChosenLeavesWithoutAskingWhenNothingIsLost) {
    struct Case { int score; uint8_t saveOn; bool leaves; };
    for (const Case& c : {Case{0, 0, true}, Case{200, 1, true}, Case{200, 0, false}}) {
        gSaveGameOn = c.saveOn;
        auto* game = Open<AGameClumpet>(GAME_SQUARES);
        game->score = c.score;
        game->exitRequested = 1;
        gScreenAfterClose = SCREEN_HEXAGONS;
        game->KeyDown(0, 0, 0);
        EXPECT_EQ(game->leaveConfirmed, c.leaves ? 1 : 0) << c.score << " " << int(c.saveOn);
        game->Destroy();
    }
}

TEST_F(Window, AConfirmedLeaveSavesOnceTheBoardRestsAndHandsOverToTheLoop) {
    int exitCode = 0;
    gNextScreen = SCREEN_SQUARES;
    ASSERT_TRUE(ServeScreenRequests(exitCode));
    auto* game = dynamic_cast<AGameClumpet*>(Newest());
    ASSERT_NE(game, nullptr);
    const uint64_t serial = game->serial;
    game->speedLevel = 4;
    ASSERT_TRUE(PassUntilReady(game));
    // The in-game menu chose Hexagons; with a score of 0 nothing is asked.
    game->exitRequested = 1;
    gScreenAfterClose = SCREEN_HEXAGONS;
    game->KeyDown(0, 0, 0);
    ASSERT_EQ(game->leaveConfirmed, 1);
    plat::headless::AdvanceTime(1);
    TickPass(plat::TimeGetTime());
    EXPECT_EQ(game->leaveNow, 1);
    EXPECT_EQ(game->closeAllowed, 1);
    RunLoop();
    EXPECT_FALSE(IsWindowAlive(game, serial));
    auto* next = dynamic_cast<AGameClumpetHexagons*>(Newest());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(gCurrentGame, GAME_HEXAGONS);
    std::FILE* file = std::fopen(SavePath(1).c_str(), "rb");
    EXPECT_NE(file, nullptr);
    if (file != nullptr)
        std::fclose(file);
}

TEST_F(Window, LeavingWithScoreZeroForgetsTheOpenGame) {
    auto* game = Open<AGameClumpet>(GAME_SQUARES);
    game->leaveNow = 1;
    game->KeyDown(0, 0, 0);
    EXPECT_EQ(gCurrentGame, GAME_NONE);
    EXPECT_EQ(game->closed, 1);
    EXPECT_EQ(gCloseRequest.load(), game);
}

TEST_F(Window, PanelButtons) {
    auto* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
    PutRows(game, {"000"});
    // New game with score 0: at once, no question.
    Press(game, HUD_NEW_GAME);
    EXPECT_EQ(BallsOnBoard(game), 0);
    EXPECT_EQ(game->fillQueue.size(), 289u);
    EXPECT_EQ(TakePostedKeyZeros(game), 0);
    // With a score it asks first.
    game->score = 10;
    Press(game, HUD_NEW_GAME);
    EXPECT_EQ(game->paused, 1);
    EXPECT_TRUE(game->pendingCommand == &AGameWindow::OpenRestWindow);
    EXPECT_EQ(TakePostedKeyZeros(game), 1);
    // The menu does not pause the game.
    game->paused = 0;
    Press(game, HUD_MENU);
    EXPECT_EQ(game->paused, 0);
    EXPECT_TRUE(game->pendingCommand == &AGameWindow::OpenMenuWindow);
    Press(game, HUD_QUIT);
    EXPECT_EQ(game->exitRequested, 1);
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(gScreenAfterClose, SCREEN_QUIT);
    EXPECT_EQ(TakePostedKeyZeros(game), 2);
    ExpectPanelCommandsAsTickPasses(game, PanelSlotBit(HUD_QUIT) | PanelSlotBit(HUD_HELP) | PanelSlotBit(HUD_NEW_GAME) |
                                              PanelSlotBit(HUD_OPTIONS) | PanelSlotBit(HUD_SCORES));
}

TEST_F(Window, ASpeedChosenAppliesFromTheNextStep) {
    auto* game = Open<AGameClumpet>(GAME_SQUARES);
    EXPECT_EQ(game->tickRate, 40);
    Steps(game, 1);
    EXPECT_EQ(game->tickRate, 60);
    game->speedLevel = 3;
    Steps(game, 1);
    EXPECT_EQ(game->tickRate, 500);
}

TEST_F(Window, APanelCommandThatMeetsAGameOverOpensNoWindow) {
    // The click on a panel button comes just before the game ends (its command waits for the
    // posted key that serves the game over) or behind the result window; either way the result
    // is the only window that opens, and its answer gives the game back unpaused.
    gEffectsOn = 0;
    const int slots[] = {HUD_MENU, HUD_OPTIONS, HUD_HELP, HUD_SCORES, HUD_NEW_GAME};
    for (bool commandFirst : {true, false}) {
        for (int slot : slots) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << (commandFirst ? ", command first" : ", result first"));
            AGameClumpet* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
            game->score = 210;
            if (commandFirst)
                Press(game, slot);
            game->gameOver = 1;
            game->KeyDown(0, 0, 0);
            if (!commandFirst)
                Press(game, slot);
            RunLoop();
            EXPECT_EQ(OpenWindowsOf<OWndResult>(), 1);
            EXPECT_EQ(gAllWindows.size(), 2u);
            OWndResult* result = NewestWindowOf<OWndResult>();
            ASSERT_NE(result, nullptr);
            RunAsTickPass([&] { result->OnCommand(result->cancelButton, CONTROL_EVENT_CLICK); });
            RunLoop();
            EXPECT_EQ(gAllWindows.size(), 1u);
            EXPECT_EQ(game->paused, 0);
            DestroyLiveWindows();
            RunLoop();
        }
    }
}

TEST_F(Window, APressThatClosesTheMenuLeavesItsReleaseToNoOtherWindow) {
    // The menu over the result window takes its item on the press and goes; the release of the
    // same click then comes from the menu's window, which is gone, or from the result window
    // now under the pointer, at its OK: a release alone is no click there.
    gEffectsOn = 0;
    for (bool fromResult : {false, true}) {
        SCOPED_TRACE(fromResult ? "release read from the result window" : "release read from the gone menu");
        AGameClumpet* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
        game->score = 210;
        game->gameOver = 1;
        game->KeyDown(0, 0, 0);
        OWndResult* result = NewestWindowOf<OWndResult>();
        ASSERT_NE(result, nullptr);
        game->OpenMenuWindow();
        OWndMenu* menu = NewestWindowOf<OWndMenu>();
        ASSERT_NE(menu, nullptr);
        plat::Rect resultRect, menuRect;
        plat::GetWindowRect(result->hwnd, resultRect);
        plat::GetWindowRect(menu->hwnd, menuRect);
        const int okX = static_cast<int>(result->okButton->x + result->okButton->width / 2);
        const int okY = static_cast<int>(result->okButton->y + result->okButton->height / 2);
        const int menuX = resultRect.left + okX - menuRect.left, menuY = resultRect.top + okY - menuRect.top;
        ASSERT_GE(MenuItemAt(menuX, menuY, false), 0);
        const plat::Hwnd menuWindow = menu->hwnd;
        plat::headless::MouseMove(menuWindow, menuX, menuY);
        plat::headless::MouseButton(menuWindow, 1, true, menuX, menuY);
        RunLoop();
        ASSERT_EQ(OpenWindowsOf<OWndMenu>(), 0);
        // The pointer, still, is now over the OK button, which lights up under it.
        plat::headless::MouseMove(result->hwnd, okX, okY);
        RunLoop();
        ASSERT_EQ(result->captureControl, result->okButton);
        if (fromResult)
            plat::headless::MouseButton(result->hwnd, 1, false, okX, okY);
        else
            plat::headless::MouseButton(menuWindow, 1, false, menuX, menuY);
        RunLoop();
        for (int i = 0; i < 5; ++i) {
            Pass();
            RunLoop();
        }
        EXPECT_EQ(OpenWindowsOf<OWndResult>(), 1);
        EXPECT_EQ(result->commandTime, 0u);
        EXPECT_EQ(result->commandPending, 0);
        DestroyLiveWindows();
        RunLoop();
    }
}

} // namespace

TEST_F(Window, AGameOverUnderTheMenuOpensOneResultStoresOneRecordThenOpensTheChosenGame) {
    HeldScoresTable table;
    gPlayerName.clear();
    gEffectsOn = 0;
    gSaveGameOn = 1;
    AGameClumpet* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
    const uint64_t serial = game->serial;
    PutRows(game, {"000"});
    game->speedLevel = 4;
    game->inputReady = 1;
    // The last group is clicked; the game ends under its menu.
    const Point p = game->CellToPixel(0);
    const int x = static_cast<int>(p.x) + 10, y = static_cast<int>(p.y) + 10;
    game->MouseMove(x, y);
    game->KeyDown(plat::VK_LBUTTON, x, y);
    ASSERT_EQ(game->removalQueue.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(EndUnderTheMenuChooseAndAnswer(game, 275, [&] { Pass(); }, [&] { RunLoop(); }));
    // The result is stored once and a new game starts; then the game leaves for the choice.
    for (int i = 0; i < 100 && IsWindowAlive(game, serial); ++i) {
        Pass();
        RunLoop();
    }
    EXPECT_EQ(table.Records(), std::vector<std::string>{"Novice|11|150060"});
    EXPECT_FALSE(IsWindowAlive(game, serial));
    EXPECT_EQ(OpenWindowsOf<OWndResult>(), 0);
    EXPECT_NE(NewestWindowOf<AGameClumpetHexagons>(), nullptr);
    EXPECT_EQ(gCurrentGame, GAME_HEXAGONS);
}

TEST_F(Window, TheCloseBoxDuringAGameOverAsksAfterTheResult) {
    HeldScoresTable table;
    gEffectsOn = 0;
    AGameClumpet* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
    game->score = 210;
    game->gameOver = 1;
    game->KeyDown(0, 0, 0);
    ASSERT_EQ(OpenWindowsOf<OWndResult>(), 1);
    bool allowed = true;
    game->QueryClose(&allowed);
    RunLoop();
    EXPECT_EQ(OpenWindowsOf<OWndResult>(), 1);
    EXPECT_EQ(OpenWindowsOf<OWndExit>(), 0);
    OWndResult* result = NewestWindowOf<OWndResult>();
    result->ControlEvent(result->cancelButton, CONTROL_EVENT_CLICK);
    for (int i = 0; i < 10 && OpenWindowsOf<OWndExit>() == 0; ++i) {
        Pass();
        RunLoop();
    }
    EXPECT_EQ(OpenWindowsOf<OWndResult>(), 0);
    ASSERT_EQ(OpenWindowsOf<OWndExit>(), 1);
    EXPECT_EQ(NewestWindowOf<OWndExit>()->line1, std::string("QUIT THE"));
    EXPECT_TRUE(table.Records().empty());
}
