/*
 * Checks which item of the menu a point chooses, and what a choice, Esc or a close from outside
 * leaves behind. A menu made without an owner reports through gCloseRequest and gScreenAfterClose;
 * one made over a game gets a queued WM_CLOSE, unpauses that game and, when another game is
 * chosen, asks it to exit. The tests call KeyDown and QueryClose directly, then read those globals
 * or take the messages off the queue.
 */
#include <gtest/gtest.h>
#include "ShellFixture.h"
#include "WindowBaseFixture.h"
#include "engine/OWindow.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "shell/AStringBStop.h"
#include "shell/OWndMenu.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

namespace {

// An item of -1 means that the point hits nothing. The two expectations differ only where items
// overlap: (100, 257) gives 2 at startup and 1 in a game.
struct ItemCase {
    int x, y;
    int startupItem;   // the last matching item counts
    int inGameItem;    // the first matching item counts
};

class MenuItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(MenuItems, PointChoosesItem) {
    const ItemCase& c = GetParam();
    EXPECT_EQ(MenuItemAt(c.x, c.y, true), c.startupItem);
    EXPECT_EQ(MenuItemAt(c.x, c.y, false), c.inGameItem);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuItems, ::testing::Values(
    ItemCase{5, 140, -1, -1},      // item 0 starts at x 10
    ItemCase{10, 120, 0, 0},       // bounds included
    ItemCase{392, 169, 0, 0},
    ItemCase{393, 140, -1, -1},
    ItemCase{5, 230, 1, 1},
    ItemCase{100, 257, 2, 1},      // the overlap of "Squares" and "Hexagons"
    ItemCase{100, 200, -1, -1},    // between two items
    ItemCase{100, 530, -1, -1},    // below the last
    ItemCase{200, 500, 6, 6}));

class MenuWindow : public ShellTest {
protected:
    OWndMenu* OpenMenu() {
        gWindowTemplate.clientWidth = 400;
        gWindowTemplate.clientHeight = 550;
        auto* menu = new OWndMenu(nullptr);
        EXPECT_EQ(menu->createFailed, 0);
        EXPECT_TRUE(menu->Start());
        return menu;
    }
    void SetUp() override {
        ShellTest::SetUp();
        // These globals outlive a test. SCREEN_MENU stands for no choice made, and the in-game
        // tests expect to find it unchanged.
        gCloseRequest = nullptr;
        gScreenAfterClose = SCREEN_MENU;
    }
};

TEST_F(MenuWindow, ShowsTheSevenNamesInBallLetters) {
    OWndMenu* menu = OpenMenu();
    for (int i = 0; i < kMenuItems; ++i) {
        ASSERT_NE(menu->itemLabels[i], nullptr);
        EXPECT_EQ(menu->itemLabels[i]->text, gMenuLabels[i]);
        EXPECT_EQ(menu->itemLabels[i]->y, gMenuItemRects[i].top);
    }
    // Six letters of 25 pixels take 150, so centring in the client width of 400 starts the name at
    // 125.
    EXPECT_EQ(menu->itemLabels[0]->x, (400 - 25 * 6) / 2);
    EXPECT_EQ(menu->dragRect.bottom, 80);
}

TEST_F(MenuWindow, StartupChoiceHandsTheMenuToTheLoop) {
    OWndMenu* menu = OpenMenu();
    menu->KeyDown(plat::VK_RBUTTON, 100, 257);          // the right button chooses nothing
    EXPECT_EQ(gCloseRequest.load(), nullptr);
    menu->KeyDown(plat::VK_LBUTTON, 100, 257);
    EXPECT_EQ(gCloseRequest.load(), menu);
    EXPECT_EQ(gScreenAfterClose, SCREEN_HEXAGONS);
    // Cleared by hand because the choice above left the menu in it; the null after the next click
    // then shows that a miss requests nothing.
    gCloseRequest = nullptr;
    menu->KeyDown(plat::VK_LBUTTON, 5, 140);
    EXPECT_EQ(gCloseRequest.load(), nullptr);
    menu->KeyDown(plat::VK_LBUTTON, 200, 500);
    EXPECT_EQ(gScreenAfterClose, SCREEN_TRIAD);
}

TEST_F(MenuWindow, EscAndOutsideCloseEndTheProgram) {
    gCurrentGame = GAME_COLUMN;
    OWndMenu* menu = OpenMenu();
    menu->KeyDown(plat::VK_ESCAPE, 0, 0);
    EXPECT_EQ(gCloseRequest.load(), menu);
    EXPECT_EQ(gScreenAfterClose, SCREEN_QUIT);
    EXPECT_EQ(gCurrentGame, GAME_NONE);

    gCloseRequest = nullptr;
    gScreenAfterClose = SCREEN_MENU;
    OWndMenu* other = OpenMenu();
    bool allowed = true;
    // Without an owner the close is refused at first and turned into a request to quit, so that
    // the loop does the closing.
    other->QueryClose(&allowed);
    EXPECT_FALSE(allowed);
    EXPECT_EQ(gCloseRequest.load(), other);
    EXPECT_EQ(gScreenAfterClose, SCREEN_QUIT);
    // Once handed over, the loop's own close goes through.
    allowed = true;
    other->QueryClose(&allowed);
    EXPECT_TRUE(allowed);
}

class InGameMenu : public MenuWindow {
protected:
    // The game is built at 800 by 600 before the template shrinks to 400 by 550 for the menu it
    // owns. DispatchQueued comes last, so that what a test finds in the queue came from its own
    // key and not from the two starts.
    void SetUp() override {
        MenuWindow::SetUp();
        gWindowTemplate.clientWidth = 800;
        gWindowTemplate.clientHeight = 600;
        game = new TestGame(nullptr);
        ASSERT_TRUE(game->Start());
        gCurrentGame = GAME_COLUMN;
        gWindowTemplate.clientWidth = 400;
        gWindowTemplate.clientHeight = 550;
        menu = new OWndMenu(game);
        ASSERT_TRUE(menu->Start());
        game->paused = 1;
        DispatchQueued();
    }
    // The messages now queued for the window.
    std::vector<uint32_t> QueuedFor(OWindow* window) {
        std::vector<uint32_t> found;
        plat::Msg msg;
        // Empties the whole queue: messages for other windows are dropped, and nothing is
        // dispatched, so a WM_CLOSE found here does not close the window. A key counts as 1000
        // plus its code.
        while (plat::PeekMessage(msg))
            if (msg.hwnd == window->hwnd)
                found.push_back(msg.message == plat::WM_KEYDOWN ? 1000 + static_cast<uint32_t>(msg.wParam)
                                                                 : msg.message);
        return found;
    }
    TestGame* game = nullptr;
    OWndMenu* menu = nullptr;
};

TEST_F(InGameMenu, OpenGameJustClosesTheMenuAndUnpauses) {
    menu->KeyDown(plat::VK_LBUTTON, 200, 420);        // "Column", the game that is open
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(game->exitRequested, 0);
    EXPECT_EQ(gScreenAfterClose, SCREEN_MENU);
    EXPECT_EQ(QueuedFor(menu), std::vector<uint32_t>{plat::WM_CLOSE});
}

TEST_F(InGameMenu, AnotherGameAsksTheOwnerToLeave) {
    menu->KeyDown(plat::VK_LBUTTON, 100, 257);        // the first matching item counts here: "Squares"
    EXPECT_EQ(gScreenAfterClose, SCREEN_SQUARES);
    EXPECT_EQ(game->exitRequested, 1);
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(gCloseRequest.load(), nullptr);
    std::vector<uint32_t> queued;
    plat::Msg msg;
    // QueuedFor would lose the order between the two windows, so both are coded here: 1 is key 0
    // to the game, 2 is WM_CLOSE to the menu, 0 is a stray message and fails the comparison.
    while (plat::PeekMessage(msg))
        queued.push_back(msg.hwnd == game->hwnd && msg.message == plat::WM_KEYDOWN && msg.wParam == 0
                             ? 1 : msg.hwnd == menu->hwnd && msg.message == plat::WM_CLOSE ? 2 : 0);
    EXPECT_EQ(queued, (std::vector<uint32_t>{1, 2}));
}

TEST_F(InGameMenu, EscClosesOnlyTheMenu) {
    menu->KeyDown(plat::VK_ESCAPE, 0, 0);
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(gCloseRequest.load(), nullptr);
    EXPECT_EQ(gScreenAfterClose, SCREEN_MENU);
    EXPECT_EQ(QueuedFor(menu), std::vector<uint32_t>{plat::WM_CLOSE});
    // A close from outside lets it go without touching the game.
    game->paused = 1;
    bool allowed = true;
    // With an owner the query is granted at the first call, unlike for the menu without one.
    menu->QueryClose(&allowed);
    EXPECT_TRUE(allowed);
    EXPECT_EQ(game->paused, 1);
}

} // namespace
