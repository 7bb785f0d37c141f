#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include "ShellFixture.h"
#include "engine/OButton.h"
#include "engine/OWindow.h"
#include "games/floatrix/AGameFloatrixTriad.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "engine/Ocontrol.h"
#include "shell/ClipHelpers.h"
#include "shell/DataFilePath.h"
#include "shell/OWndExit.h"
#include "shell/OWndMenu.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "tests/ScreenTurns.h"
#include "tests/TickPass.h"

namespace {

namespace fs = std::filesystem;

// The screens are the program's real games. Saved games stay off, so that nothing beside the
// program but the key bindings is read or written, and each test runs in a folder of its own.
class ScreenLoop : public ShellTest {
protected:
    void SetUp() override {
        oldFolder = fs::current_path();
        char pattern[] = "/tmp/screen-loop-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        fs::current_path(folder);
        ShellTest::SetUp();
        gSaveGameOn = 0;
        gNextScreen = SCREEN_NONE;
        gScreenAfterClose = SCREEN_MENU;
        gCloseRequest = nullptr;
        exitCode = 0;
    }
    void TearDown() override {
        ShellTest::TearDown();
        fs::current_path(oldFolder);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // One turn of the loop for every queued message; false when the program had to end.
    bool RunQueued() { return RunScreenTurns(exitCode); }

    // The newest window of the given screen size.
    OWindow* Newest() { return gAllWindows.empty() ? nullptr : gAllWindows.back(); }

    static plat::Rect WindowRect(OWindow* window) {
        plat::Rect r;
        plat::GetWindowRect(window->hwnd, r);
        return r;
    }

    // Steps the game by hand, as the tick thread would, with the loop serving what each step
    // posts, until the predicate holds; false when it never did.
    template <class Pred>
    bool StepUntil(OWindow* game, Pred pred) {
        const uint64_t serial = game->serial;
        for (int i = 0; i < 5000 && !pred(); ++i) {
            if (IsWindowAlive(game, serial))
                TickAsPass(game, now += 40);
            if (!RunQueued())
                return false;
        }
        return pred();
    }

    int exitCode;
    uint32_t now = 100000;
    fs::path oldFolder, folder;
};

TEST_F(ScreenLoop, CenterWindowCentresThePartRightOfTheExtraWidth) {
    OWindow* window = OpenWindow(800, 600);
    CenterWindow(window, 240);
    EXPECT_EQ(WindowRect(window).left, -8);
    EXPECT_EQ(WindowRect(window).top, 84);
    CenterWindow(window, 0);
    EXPECT_EQ(WindowRect(window).left, 112);
}

TEST_F(ScreenLoop, MenuIsBuiltWithNoGameOpen) {
    gCurrentGame = GAME_BUBBLES;
    gNextScreen = SCREEN_MENU;
    ASSERT_TRUE(ServeScreenRequests(exitCode));
    auto* menu = dynamic_cast<OWndMenu*>(Newest());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(gNextScreen, SCREEN_IDLE);
    EXPECT_EQ(gCurrentGame, GAME_NONE);
    EXPECT_EQ(menu->title, "Orbalon");
    EXPECT_EQ(menu->logicalWidth, 400);
    EXPECT_EQ(menu->logicalHeight, 550);
    EXPECT_EQ(menu->stopped, 0);
    EXPECT_EQ(menu->deleteOnDestroy, 1);
    EXPECT_EQ(menu->quitOnDestroy, 0);
    EXPECT_EQ(WindowRect(menu).left, (1024 - 400) / 2);
}

TEST_F(ScreenLoop, ChosenGameIsShownBeforeTheMenuGoes) {
    gNextScreen = SCREEN_MENU;
    ASSERT_TRUE(ServeScreenRequests(exitCode));
    OWindow* menu = Newest();
    uint64_t menuSerial = menu->serial;
    plat::headless::MouseButton(menu->hwnd, 1, true, 200, 420);   // "Column"
    plat::headless::MouseButton(menu->hwnd, 1, false, 200, 420);

    // Turn by turn: the game comes first, the menu's close follows it.
    OWindow* game = nullptr;
    plat::Msg msg;
    while (game == nullptr && plat::PeekMessage(msg)) {
        plat::DispatchMessage(msg);
        ASSERT_TRUE(ServeScreenRequests(exitCode));
        if (Newest() != menu)
            game = Newest();
    }
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(IsWindowAlive(menu, menuSerial));
    EXPECT_EQ(gCurrentGame, GAME_COLUMN);
    EXPECT_EQ(game->logicalWidth, 800);
    EXPECT_EQ(game->title, "Orbalon");
    EXPECT_EQ(WindowRect(game).left, -8);     // the visible part right of x 240 is centred
    EXPECT_EQ(WindowRect(game).top, 84);
    ASSERT_TRUE(RunQueued());
    EXPECT_FALSE(IsWindowAlive(menu, menuSerial));
    EXPECT_TRUE(IsWindowAlive(game, game->serial));
}

TEST_F(ScreenLoop, TitleAndPlacementFollowTheScreen) {
    struct Case { int32_t screen; const char* title; int left; int8_t game; };
    const Case cases[] = {
        {SCREEN_DEUCE, "Orbalux", -8, GAME_DEUCE},
        {SCREEN_TRIAD, "Orbalux", -8, GAME_TRIAD},
    };
    for (const Case& c : cases) {
        gNextScreen = c.screen;
        ASSERT_TRUE(ServeScreenRequests(exitCode));
        OWindow* game = Newest();
        EXPECT_EQ(game->title, c.title) << c.screen;
        EXPECT_EQ(WindowRect(game).left, c.left) << c.screen;
        EXPECT_EQ(gCurrentGame, c.game) << c.screen;
    }
}

TEST_F(ScreenLoop, EscInTheStartupMenuEndsTheLoopWithCodeZero) {
    gNextScreen = SCREEN_MENU;
    ASSERT_TRUE(ServeScreenRequests(exitCode));
    OWindow* menu = Newest();
    uint64_t menuSerial = menu->serial;
    plat::headless::FocusWindow(menu->hwnd);
    plat::headless::Key("Escape", true);
    plat::headless::Key("Escape", false);
    plat::Msg msg;
    bool quit = false;
    for (int turns = 0; turns < 100 && !quit; ++turns) {
        if (!plat::PeekMessage(msg)) {
            quit = msg.message == plat::WM_QUIT;
            if (!quit) break;
            continue;
        }
        plat::DispatchMessage(msg);
        ASSERT_TRUE(ServeScreenRequests(exitCode));
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_FALSE(IsWindowAlive(menu, menuSerial));
    EXPECT_EQ(gCurrentGame, GAME_NONE);
    EXPECT_EQ(gNextScreen, SCREEN_QUIT);      // nothing more is built
}

// Runs the loop until WM_QUIT, stepping the game whenever nothing is queued (the tests tick by
// hand); false when it never came.
static bool RunToQuit(int& exitCode, plat::WParam& quitCode, OWindow* game = nullptr, uint32_t now = 0) {
    const uint64_t serial = game != nullptr ? game->serial : 0;
    plat::Msg msg;
    for (int turns = 0; turns < 5000; ++turns) {
        if (!plat::PeekMessage(msg)) {
            if (msg.message == plat::WM_QUIT) {
                quitCode = msg.wParam;
                return true;
            }
            if (game == nullptr || !IsWindowAlive(game, serial))
                return false;
            TickAsPass(game, now += 40);
            continue;
        }
        plat::DispatchMessage(msg);
        if (!ServeScreenRequests(exitCode))
            return false;
    }
    return false;
}

TEST_F(ScreenLoop, GameQuitButtonAndCloseBoxEndTheProgram) {
    for (bool closeBox : {false, true}) {
        gNextScreen = SCREEN_COLUMN;
        ASSERT_TRUE(ServeScreenRequests(exitCode));
        auto* game = dynamic_cast<AGameFloatrix*>(Newest());
        ASSERT_NE(game, nullptr);
        uint64_t serial = game->serial;
        game->score = 30;   // a game with points, so that it stays the open game
        if (closeBox)
            plat::headless::CloseButton(game->hwnd);
        else
            RunAsTickPass(
                [&] { game->OnCommand(static_cast<OControl*>(game->hud[HUD_QUIT]), CONTROL_EVENT_CLICK); });
        ASSERT_TRUE(RunQueued());

        // The first request only asks.
        auto* question = dynamic_cast<OWndExit*>(Newest());
        ASSERT_NE(question, nullptr) << closeBox;
        EXPECT_EQ(question->owner, game);
        EXPECT_STREQ(question->line1, "QUIT THE");
        EXPECT_STREQ(question->line2, "GAME ?");
        EXPECT_TRUE(IsWindowAlive(game, serial));
        RunAsTickPass([&] { question->OnCommand(question->yesButton, CONTROL_EVENT_CLICK); });
        ASSERT_TRUE(RunQueued());
        EXPECT_EQ(game->leaveConfirmed, 1);

        // The game goes only once its board is quiet: the first balls of the new board are
        // still appearing after one step.
        TickAsPass(game, now += 40);
        ASSERT_TRUE(RunQueued());
        EXPECT_TRUE(IsWindowAlive(game, serial));
        EXPECT_EQ(game->leaveNow, 0);
        plat::WParam quitCode = 99;
        EXPECT_TRUE(RunToQuit(exitCode, quitCode, game, now)) << closeBox;
        EXPECT_EQ(quitCode, 0u);
        EXPECT_FALSE(IsWindowAlive(game, serial));
        EXPECT_EQ(gCurrentGame, GAME_COLUMN);
        EXPECT_TRUE(fs::exists(DataFilePath(kKeysFileName)));
        fs::remove(DataFilePath(kKeysFileName));
    }
}

TEST_F(ScreenLoop, WindowManagerCloseOfTheStartupMenuEndsTheProgram) {
    gNextScreen = SCREEN_MENU;
    ASSERT_TRUE(ServeScreenRequests(exitCode));
    OWindow* menu = Newest();
    uint64_t serial = menu->serial;
    plat::headless::CloseButton(menu->hwnd);
    plat::WParam quitCode = 99;
    EXPECT_TRUE(RunToQuit(exitCode, quitCode));
    EXPECT_EQ(quitCode, 0u);
    EXPECT_FALSE(IsWindowAlive(menu, serial));
    EXPECT_EQ(gCurrentGame, GAME_NONE);
}

TEST_F(ScreenLoop, GameMenuButtonOpensTheMenuOverTheGame) {
    gNextScreen = SCREEN_COLUMN;
    ASSERT_TRUE(ServeScreenRequests(exitCode));
    auto* game = dynamic_cast<AGameFloatrix*>(Newest());
    ASSERT_NE(game, nullptr);
    const uint64_t serial = game->serial;
    RunAsTickPass([&] { game->OnCommand(static_cast<OControl*>(game->hud[HUD_MENU]), CONTROL_EVENT_CLICK); });
    ASSERT_TRUE(RunQueued());
    auto* menu = dynamic_cast<OWndMenu*>(Newest());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ownerWindow, game);
    EXPECT_EQ(menu->title, "Orbalux");
    // Choosing another game there: the game (nothing scored, so no question) leaves once its
    // board is quiet, and the chosen one opens.
    menu->KeyDown(plat::VK_LBUTTON, 200, 500);        // "TRIAD"
    ASSERT_TRUE(RunQueued());
    EXPECT_TRUE(IsWindowAlive(game, serial));
    EXPECT_EQ(game->leaveConfirmed, 1);
    ASSERT_TRUE(StepUntil(game, [&] { return dynamic_cast<AGameFloatrixTriad*>(Newest()) != nullptr; }));
    ASSERT_TRUE(RunQueued());
    EXPECT_FALSE(IsWindowAlive(game, serial));
    EXPECT_EQ(gCurrentGame, GAME_TRIAD);
    EXPECT_EQ(gAllWindows.size(), 1u);
}

TEST_F(ScreenLoop, UnknownScreenBuildsNothing) {
    size_t before = gAllWindows.size();
    gNextScreen = 1;
    EXPECT_TRUE(ServeScreenRequests(exitCode));
    gNextScreen = SCREEN_AIMZAP + kGameCount;   // past the last game
    EXPECT_TRUE(ServeScreenRequests(exitCode));
    EXPECT_EQ(gAllWindows.size(), before);
}

} // namespace
