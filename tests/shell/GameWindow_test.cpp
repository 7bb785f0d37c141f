/*
 * Checks the game window's side panel and the ways a click or key travels through it. A press on a
 * panel button becomes a command after a delay counted in ticks; OnCommand then only stores a
 * request and posts a key with code 0, and the next KeyDown carries the request out. Link buttons
 * skip that path and open their page at once. Tests therefore click, tick twice and read the
 * recorded commands, or call OnCommand directly and look at the stored request and the queue. The
 * rest covers opening windows over the game, zooming and the falling score digits.
 */
#include <gtest/gtest.h>
#include "WindowBaseFixture.h"
#include "engine/OButton.h"
#include "engine/Ocontrol.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "shell/ABallStr.h"
#include "shell/OWndMenu.h"
#include "shell/OWndResult.h"
#include "shell/ScreenLoop.h"
#include "shell/SharedTables.h"
#include "shell/SiteAddress.h"
#include "tests/TickPass.h"

namespace {

class GameWindow : public WindowBaseTest {
protected:
    // Windows created after the game, newest last.
    template <class W>
    W* NewestOf() {
        // New windows are added at the end of gAllWindows, so walking backwards meets the newest
        // first. The cast also accepts classes derived from W.
        for (auto it = gAllWindows.rbegin(); it != gAllWindows.rend(); ++it)
            if (auto* w = dynamic_cast<W*>(*it))
                return w;
        // Null is a result in its own right: one test uses it to show that no result window was
        // opened.
        return nullptr;
    }

    // How many WM_KEYDOWN with key code 0 wait for the window; the queue is emptied.
    static int PostedKeyZeros(OWindow* window) {
        int count = 0;
        plat::Msg msg;
        // Messages are taken out but not dispatched, so counting the posted key does not run the
        // request it stands for.
        while (plat::PeekMessage(msg))
            if (msg.hwnd == window->hwnd && msg.message == plat::WM_KEYDOWN && msg.wParam == 0)
                ++count;
        return count;
    }
};

// A click as the desktop delivers it: the pointer arrives from beside the point, then the button.
void DesktopClick(plat::Hwnd hwnd, int x, int y) {
    plat::headless::MouseMove(hwnd, x - 2, y);
    plat::headless::MouseMove(hwnd, x, y);
    plat::headless::MouseButton(hwnd, 1, true, x, y);
    plat::headless::MouseButton(hwnd, 1, false, x, y);
}

// What one panel slot must hold after the start: the picture it was made from, as an index into
// gButtonTemplates, its place and drawing depth, and its control id.
struct PanelCase {
    int slot;
    int templateIndex;
    double x, y, z;
    int32_t id;
};

TEST_F(GameWindow, StartBuildsThePanel) {
    TestGame* game = OpenGame();
    const PanelCase panel[] = {
        {HUD_QUIT, 0, 755, 2, 0, 21},      {HUD_MINIMIZE, 2, 720, 2, 0, 21},
        {HUD_HELP, 1, 685, 2, 0, 21},      {HUD_MENU, 5, 669, 176, 0, 12},
        {HUD_NEW_GAME, 4, 582, 23, 0, 15}, {HUD_OPTIONS, 6, 669, 42, 0, 10},
        {HUD_SCORES, 7, 715, 112, 0, 14},  {HUD_MORE_GAMES, 3, 591, 191, 0, 13},
        {HUD_ZOOM_IN, 17, 773, 45, 0, 0},  {HUD_ZOOM_OUT, 18, 773, 243, 0, 0},
    };
    for (const PanelCase& p : panel) {
        OClip* image = game->hud[p.slot];
        ASSERT_NE(image, nullptr) << p.slot;
        EXPECT_EQ(image->LiveMaster(), gButtonTemplates[p.templateIndex]) << p.slot;
        EXPECT_EQ(image->x, p.x) << p.slot;
        EXPECT_EQ(image->y, p.y) << p.slot;
        EXPECT_EQ(image->id, p.id) << p.slot;
    }
    EXPECT_EQ(game->hud[HUD_ZOOM_IN]->fps, 6);
    // The attach order breaks ties of the drawing order.
    std::vector<int> attached;
    // The controls are walked outside and the slots inside, so the list comes out in attach order.
    // With the loops swapped it would come out in slot order whatever the window did.
    for (OControl* c : game->controls)
        for (int slot = HUD_QUIT; slot <= HUD_LINK_TOP; ++slot)
            if (c == game->hud[slot])
                attached.push_back(slot);
    EXPECT_EQ(attached, (std::vector<int>{HUD_HELP, HUD_MINIMIZE, HUD_QUIT, HUD_NEW_GAME, HUD_OPTIONS,
                                           HUD_SCORES, HUD_MORE_GAMES, HUD_MENU, HUD_ZOOM_IN,
                                           HUD_ZOOM_OUT, HUD_LINK_BOTTOM, HUD_LINK_TOP}));
    EXPECT_EQ(game->hud[HUD_LINK_BOTTOM]->x, 600);
    EXPECT_EQ(game->hud[HUD_LINK_BOTTOM]->y, 550);
    EXPECT_EQ(game->hud[HUD_LINK_TOP]->z, 5);
    EXPECT_EQ(game->hud[HUD_LINK_TOP]->id, 0);
    // The score digits exist from the start and rest until ShowScoreDigits drops them in.
    for (int i = 0; i < kHudDigits; ++i) {
        auto* digit = dynamic_cast<ABallStr*>(game->hud[HUD_DIGITS + i]);
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->LiveMaster(), gGlyphTemplates[1]);
        EXPECT_EQ(digit->state, BALLSTR_RESTING);
    }
    // This slot stays null after the start, so code that walks hud has to allow for gaps.
    EXPECT_EQ(game->hud[21], nullptr);
    EXPECT_NE(game->skillLabel, nullptr);
    EXPECT_EQ(game->dragRect.left, 580);
    EXPECT_EQ(game->dragRect.right, 800);
    EXPECT_EQ(game->dragRect.bottom, 600);
    // No frame on a game window.
    for (OGraph* g : game->graphs)
        for (OClip* piece : gAllWndClips)
            EXPECT_NE(g->LiveMaster(), piece);
}

TEST_F(GameWindow, PendingCommandRunsOnTheFirstKeyOnce) {
    TestGame* game = OpenGame();
    // With no points OpenResultWindow restarts the game instead of opening a window, so the
    // restart counter tells how often the pending command ran.
    game->score = 0;
    game->pendingCommand = &AGameWindow::OpenResultWindow;   // with score 0: Restart
    game->KeyDown(plat::VK_LEFT, 0, 0);                      // a real key comes first
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(game->pendingCommand, nullptr);
    // The posted key may arrive after a real key has already done its work; the command is cleared
    // when it runs, so the second key must not repeat it.
    game->KeyDown(0, 0, 0);                                  // the posted key finds nothing
    EXPECT_EQ(game->restarts, 1);
}

TEST_F(GameWindow, MinimizeRequestMinimisesOnTheNextKey) {
    TestGame* game = OpenGame();
    // The window has to be on screen before it can be minimised.
    plat::ShowWindow(game->hwnd, plat::SW_SHOW);
    game->minimizeRequested = 1;
    game->KeyDown(0, 0, 0);
    // The key handler takes the request back at once, while the window becomes iconic only when
    // the desktop's answer has been dispatched.
    EXPECT_EQ(game->minimizeRequested, 0);
    DispatchQueued();   // the desktop's answer
    EXPECT_TRUE(plat::IsIconic(game->hwnd));
}

TEST_F(GameWindow, WithNothingThatMinimisesWindowsTheGameStillTakesClicksAndKeys) {
    // Set before the game opens, so that nothing answers the minimise request. The window must
    // then not wait in a half-minimised state that swallows input.
    plat::headless::SetWindowManager(false);
    TestGame* game = OpenGame();
    DispatchQueued();
    game->minimizeRequested = 1;   // what the minimise button's command sets
    game->KeyDown(0, 0, 0);
    DispatchQueued();
    EXPECT_FALSE(plat::IsIconic(game->hwnd));
    // Drops the key 0 sent above, so the list checked at the end holds only the click and F1.
    game->keysDown.clear();
    OClip* menu = game->hud[HUD_MENU];
    DesktopClick(game->hwnd, int(menu->x) + 10, int(menu->y) + 10);
    plat::headless::Key("F1", true);
    plat::headless::Key("F1", false);
    DispatchQueued();
    // The first tick starts the button's delay and the second, 501 ms later, is the first past its
    // 500 ms.
    TickAsPass(game, 100000);
    TickAsPass(game, 100501);
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0].control, menu);
    // The mouse press is recorded as a key too: 1 is the code of the left button, and it comes
    // before F1 as it was sent.
    EXPECT_EQ(game->keysDown, (std::vector<int>{1, plat::VK_F1}));
}

TEST_F(GameWindow, KeysReachTheGameRightAfterADialogCloses) {
    plat::headless::SetWindowManager(false);
    TestGame* game = OpenGame();
    TestDialog* dialog = OpenDialog(game, 300, 200);
    DispatchQueued();
    EXPECT_EQ(game->disabled, 1);
    // Only queues the close. The dialog goes and the game is enabled again while the queue is
    // being dispatched.
    dialog->PostClose();
    DispatchQueued();
    ASSERT_EQ(game->disabled, 0);
    game->keysDown.clear();
    // No click or focus change comes between the close and these keys, so they arrive only if
    // closing the dialog gave the keyboard back to the game.
    plat::headless::Key("F1", true);
    plat::headless::Key("F1", false);
    plat::headless::Key("F2", true);
    plat::headless::Key("F2", false);
    DispatchQueued();
    EXPECT_EQ(game->keysDown, (std::vector<int>{plat::VK_F1, plat::VK_F1 + 1}));
}

TEST_F(GameWindow, CommandButtonsReachOnCommandAfterTheDelay) {
    TestGame* game = OpenGame();
    OClip* help = game->hud[HUD_HELP];
    // Five points in from the button's corner, so the press falls inside the picture and not on
    // its edge.
    Click(game, int(help->x) + 5, int(help->y) + 5);
    TickAsPass(game, 100000);
    TickAsPass(game, 100501);
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0].control, help);
}

TEST_F(GameWindow, OneMotionBetweenPanelButtonsAndAClickRunsTheOneReached) {
    // Pairs of neighbouring buttons, one of them tried in both directions, since leaving one
    // button and entering the other happen in the same motion.
    const struct { int from, to; } cases[] = {
        {HUD_MORE_GAMES, HUD_MENU}, {HUD_MENU, HUD_MORE_GAMES}, {HUD_SCORES, HUD_MENU},
        {HUD_HELP, HUD_MINIMIZE}, {HUD_OPTIONS, HUD_NEW_GAME},
    };
    for (const auto& k : cases) {
        // A new game for each pair starts with an empty command list, so the count of 1 below
        // belongs to this click alone.
        TestGame* game = OpenGame();
        JumpAndClick(game, game->hud[k.from], game->hud[k.to]);
        TickAsPass(game, 100000);
        TickAsPass(game, 100501);
        ASSERT_EQ(game->commands.size(), 1u) << k.from << " -> " << k.to;
        EXPECT_EQ(game->commands[0].control, game->hud[k.to]) << k.from << " -> " << k.to;
        game->Destroy();
    }
}

TEST_F(GameWindow, LinkButtonsOpenThePageAtOnceAlsoWhenPaused) {
    TestGame* game = OpenGame();
    // Pausing must not stop the link, and since no tick runs before the page count is read, the
    // page has to open within the click itself.
    game->paused = 1;
    OClip* bottom = game->hud[HUD_LINK_BOTTOM];
    Click(game, int(bottom->x) + 5, int(bottom->y) + 5);
    ASSERT_EQ(PageCount(), 1);
    EXPECT_EQ(plat::headless::OpenedPages()[0], SiteAddress("games.html?r=obn"));
    EXPECT_TRUE(game->commands.empty());
}

TEST_F(GameWindow, APageThatCannotBeOpenedIsShownOverTheGameWithItsAddress) {
    // No opener to start, and one that starts but finds no browser (told when it has ended).
    for (auto opener : {plat::headless::WebOpener::CannotStart, plat::headless::WebOpener::FailsLater}) {
        // Without this the second round would still find the first round's box and count two.
        plat::headless::ClearRecords();
        plat::headless::SetWebOpener(opener);
        TestGame* game = OpenGame();
        OClip* bottom = game->hud[HUD_LINK_BOTTOM];
        Click(game, int(bottom->x) + 5, int(bottom->y) + 5);
        // An opener that starts and then fails is reported later through the queue, so the box
        // exists only after this dispatch.
        DispatchQueued();
        const auto boxes = plat::headless::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].owner, game->hwnd);
        EXPECT_NE(boxes[0].text.find(SiteAddress("games.html?r=obn")), std::string::npos) << boxes[0].text;
        game->Destroy();
    }
}

TEST_F(GameWindow, OneClickOnTheTopLinkOpensThePageOnce) {
    TestGame* game = OpenGame();
    OClip* top = game->hud[HUD_LINK_TOP];
    const int x = int(top->x) + 5, y = int(top->y) + 5;
    // The point belongs to both the button and the link area around it, and either could open the
    // page. Were the button moved out of the area, a count of 1 would prove nothing.
    ASSERT_TRUE(x > 590 && x < 690 && y > 100 && y < 180);   // inside the link area
    Click(game, x, y);
    EXPECT_EQ(PageCount(), 1);
}

TEST_F(GameWindow, LinkAreaOutsideTheButtonsStillOpensThePage) {
    TestGame* game = OpenGame();
    Click(game, 680, 170);
    EXPECT_EQ(PageCount(), 1);
    Click(game, 690, 170);   // the area's bounds are not included
    EXPECT_EQ(PageCount(), 1);
}

TEST_F(GameWindow, ResultWindowOpensOnlyForPoints) {
    TestGame* game = OpenGame();
    game->score = 0;
    game->OpenResultWindow();
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(NewestOf<OWndResult>(), nullptr);

    game->score = 1500;
    game->bonusTotal = 300;
    game->skill = 2;
    // Cleared so that the colour checked below must have been set by the opening itself and not
    // left over from an earlier window.
    gWindowTemplate.backColor = 0;
    game->OpenResultWindow();
    OWndResult* result = NewestOf<OWndResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->owner, game);
    EXPECT_EQ(result->resultScore, 1500);
    EXPECT_EQ(result->resultBonus, 300);
    EXPECT_EQ(result->resultSkill, 2);
    EXPECT_EQ(result->logicalWidth, 336);
    EXPECT_EQ(result->logicalHeight, 510);
    EXPECT_EQ(result->backColor, 0xFFCCCCu);
    EXPECT_EQ(result->stopped, 0);
    // Still the 1 from the call without points: with points the window opens and the restart is
    // left to it.
    EXPECT_EQ(game->restarts, 1);
}

TEST_F(GameWindow, MenuOpensOverTheGame) {
    TestGame* game = OpenGame();
    game->OpenMenuWindow();
    OWndMenu* menu = NewestOf<OWndMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->owner, game);
    EXPECT_EQ(menu->title, "Orbalux");
    EXPECT_EQ(menu->logicalWidth, 400);
    EXPECT_EQ(menu->logicalHeight, 550);
    EXPECT_EQ(menu->stopped, 0);
    // Opening the menu must not bring up a notice, which would stand over it and take the first
    // click.
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(GameWindow, ZoomedWindowStillTakesPanelClicks) {
    TestGame* game = OpenGame();
    plat::ShowWindow(game->hwnd, plat::SW_SHOW);
    // This point lies on the zoom-out button at (773, 243), so the press shrinks the client area
    // from 800 to 640 points wide.
    game->KeyDown(plat::VK_LBUTTON, 780, 250);                 // 640 x 480
    ASSERT_EQ(game->clientWidth, 640);
    OClip* menu = game->hud[HUD_MENU];
    // Window points are logical points times 640 / 800 = 0.8. The menu button at (669, 176) is
    // thus clicked at (543, 148), from 679 * 0.8 and 186 * 0.8 cut to whole numbers.
    const int x = int((menu->x + 10) * 0.8), y = int((menu->y + 10) * 0.8);
    plat::headless::MouseMove(game->hwnd, x - 2, y);
    DispatchQueued();
    plat::headless::MouseMove(game->hwnd, x, y);
    DispatchQueued();
    plat::headless::MouseButton(game->hwnd, 1, true, x, y);
    DispatchQueued();
    // Read between press and release: the pressed look must appear on the scaled button already,
    // before the command is due.
    EXPECT_EQ(menu->transparency, 255);
    plat::headless::MouseButton(game->hwnd, 1, false, x, y);
    DispatchQueued();
    TickAsPass(game, 100000);
    TickAsPass(game, 100501);
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0].control, menu);
}

// The pointer rests on a button of the game while a dialog above covers it; the dialog goes, and
// a click there without any motion between is the button's.
TEST_F(GameWindow, AButtonUnderARestingPointerClicksOnceTheDialogAboveItIsGone) {
    TestGame* game = OpenGame();
    plat::ShowWindow(game->hwnd, plat::SW_SHOW);
    TestDialog* dialog = OpenDialog(game, 200, 150);
    plat::ShowWindow(dialog->hwnd, plat::SW_SHOW);
    plat::Rect gameRect, dialogRect;
    ASSERT_TRUE(plat::GetWindowRect(game->hwnd, gameRect));
    ASSERT_TRUE(plat::GetWindowRect(dialog->hwnd, dialogRect));
    ASSERT_EQ(gameRect.Width(), 800);   // logical points are client points
    // The middle of the 200 x 150 dialog, (100, 75), moved from the dialog's coordinates into the
    // game's by way of the screen.
    const int x = dialogRect.left + 100 - gameRect.left, y = dialogRect.top + 75 - gameRect.top;
    // Placed 30 points left of and 15 above that spot, so the button lies under the resting
    // pointer.
    OControl* button = AddCommandButton(game, 30, x - 30, y - 15);
    // The motion goes to the dialog alone; the game is told nothing of the pointer until the
    // press.
    plat::headless::MouseMove(dialog->hwnd, 100, 75);
    DispatchQueued();
    dialog->Destroy();
    DispatchQueued();
    plat::headless::MouseButton(game->hwnd, 1, true, x, y);
    plat::headless::MouseButton(game->hwnd, 1, false, x, y);
    DispatchQueued();
    TickAsPass(game, 100000);
    TickAsPass(game, 100501);
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0].control, button);
}

// What a click on one panel slot must leave behind: a stored window command, or one of the two
// request flags with no command.
struct PanelCommandCase {
    int slot;
    void (AGameWindow::*pending)();
    uint8_t exitRequested, minimizeRequested;
};

TEST_F(GameWindow, PanelClickStoresItsRequestAndPostsKeyZero) {
    const PanelCommandCase cases[] = {
        {HUD_QUIT, nullptr, 1, 0},
        {HUD_MINIMIZE, nullptr, 0, 1},
        {HUD_HELP, &AGameWindow::OpenHelpWindow, 0, 0},
        {HUD_MENU, &AGameWindow::OpenMenuWindow, 0, 0},
        {HUD_NEW_GAME, &AGameWindow::OpenRestWindow, 0, 0},
        {HUD_OPTIONS, &AGameWindow::OpenOptionsWindow, 0, 0},
        {HUD_SCORES, &AGameWindow::OpenScoresWindow, 0, 0},
        {HUD_MORE_GAMES, &AGameWindow::OpenMoreGamesPage, 0, 0},
    };
    for (const PanelCommandCase& c : cases) {
        // The family decides per button whether the click pauses the game.
        for (bool pauses : {false, true}) {
            PanelGame* game = OpenPanelGame();
            // With no points the new game button would restart at once and store nothing.
            game->score = 40;
            // Either only this slot's bit is set or every bit but this one, so the pause must
            // follow the button's own bit and no other.
            game->rules.pausingSlots = pauses ? PanelSlotBit(c.slot) : ~PanelSlotBit(c.slot);
            // Reset in each round, because the quit button changes this global to SCREEN_QUIT and
            // the others must leave it alone.
            gScreenAfterClose = SCREEN_MENU;
            RunAsTickPass(
                [&] { game->OnCommand(static_cast<OControl*>(game->hud[c.slot]), CONTROL_EVENT_CLICK); });
            EXPECT_TRUE(game->pendingCommand == c.pending) << c.slot;
            EXPECT_EQ(game->exitRequested, c.exitRequested) << c.slot;
            EXPECT_EQ(game->minimizeRequested, c.minimizeRequested) << c.slot;
            EXPECT_EQ(gScreenAfterClose, c.exitRequested ? SCREEN_QUIT : SCREEN_MENU) << c.slot;
            EXPECT_EQ(game->paused, pauses ? 1 : 0) << c.slot;
            EXPECT_EQ(game->restarts, 0) << c.slot;
            EXPECT_EQ(PostedKeyZeros(game), 1) << c.slot;
            game->Destroy();
        }
    }
    // The quit rounds write to a global that outlives the test, so it is put back for those that
    // follow.
    gScreenAfterClose = SCREEN_MENU;
}

TEST_F(GameWindow, NewGameButtonRestartsAnEmptyGameAndWaitsForTheEnd) {
    PanelGame* game = OpenPanelGame();
    game->rules.pausingSlots = PanelSlotBit(HUD_NEW_GAME);
    auto* newGame = static_cast<OControl*>(game->hud[HUD_NEW_GAME]);
    // Nothing to lose: a new game at once, no question, nothing posted, not paused.
    game->score = 0;
    RunAsTickPass([&] { game->OnCommand(newGame, CONTROL_EVENT_CLICK); });
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(game->pendingCommand, nullptr);
    EXPECT_EQ(game->paused, 0);
    // Must be empty here, as the later counts of 0 and 1 rely on nothing being left in the queue.
    EXPECT_EQ(PostedKeyZeros(game), 0);
    // During the end sequence the button does nothing at all, unless the family asks then too.
    game->score = 90;
    // Points and an end sequence together: the score rules out the immediate restart, so only the
    // end phase can hold the button back.
    game->endPhase = 2;
    RunAsTickPass([&] { game->OnCommand(newGame, CONTROL_EVENT_CLICK); });
    EXPECT_EQ(game->pendingCommand, nullptr);
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(PostedKeyZeros(game), 0);
    game->rules.newGameDuringEnd = true;
    RunAsTickPass([&] { game->OnCommand(newGame, CONTROL_EVENT_CLICK); });
    EXPECT_TRUE(game->pendingCommand == &AGameWindow::OpenRestWindow);
    EXPECT_EQ(game->paused, 1);
    EXPECT_EQ(PostedKeyZeros(game), 1);
    // Even when allowed during the end, the button only stores the question; the count still comes
    // from the empty game above.
    EXPECT_EQ(game->restarts, 1);
}

TEST_F(GameWindow, OnlyClicksOnPanelButtonsAreCommands) {
    PanelGame* game = OpenPanelGame();
    // Every slot pauses here, so a game that stays unpaused shows that the command was ignored
    // altogether.
    game->rules.pausingSlots = ~0u;
    game->score = 10;
    OControl* other = AddCommandButton(game, 30, 100, 100);
    RunAsTickPass([&] { game->OnCommand(other, CONTROL_EVENT_CLICK); });
    // In the panel but not a command: the link buttons act on the click itself, so their event
    // must do nothing here.
    RunAsTickPass([&] { game->OnCommand(static_cast<OControl*>(game->hud[HUD_LINK_TOP]), CONTROL_EVENT_CLICK); });
    RunAsTickPass([&] { game->OnCommand(static_cast<OControl*>(game->hud[HUD_HELP]), CONTROL_EVENT_CLICK + 1); });
    RunAsTickPass([&] { game->OnCommand(nullptr, CONTROL_EVENT_CLICK); });
    EXPECT_EQ(game->pendingCommand, nullptr);
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(game->exitRequested, 0);
    EXPECT_EQ(PostedKeyZeros(game), 0);
}

TEST_F(GameWindow, ScoreDigitsShowTheScoreAndDropInWhenTheyAppear) {
    TestGame* game = OpenGame();
    // Digit 0 is the units digit and higher numbers go left.
    auto digit = [&](int i) { return static_cast<ABallStr*>(game->hud[HUD_DIGITS + i]); };
    auto shown = [&] {
        int count = 0;
        for (int i = 0; i < kHudDigits; ++i)
            count += digit(i)->visible ? 1 : 0;
        return count;
    };
    // A score of 0 shows its units digit, dropping in from 400 px above its place.
    game->score = 0;
    game->ShowScoreDigits();
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(digit(0)->visible);
    EXPECT_EQ(digit(0)->currentFrame, 0);
    // Digit i stands at 579 + (8 - i) * 22, so the units digit is at 755 and digit 3 at 689.
    EXPECT_EQ(digit(0)->x, 579 + 8 * 22);
    EXPECT_EQ(digit(0)->y, 286 - 400);
    // Each higher digit lies one step further forward, -21 - i, which gives digit 3 its -24 below.
    EXPECT_EQ(digit(0)->z, -21);   // in front of the skill label (-20)
    EXPECT_EQ(digit(0)->floorY, 286);
    EXPECT_EQ(digit(0)->fallSpeed, 10.0);
    EXPECT_EQ(digit(0)->state, BALLSTR_START);

    // The units digit landed; 1234 brings three more, each over its own place.
    digit(0)->MoveTo(digit(0)->x, 286, digit(0)->z);
    // The landing is set by hand instead of ticking through the fall. If the next call dropped
    // this digit again, its height and state would show it.
    digit(0)->state = BALLSTR_RESTING;
    game->score = 1234;
    game->ShowScoreDigits();
    EXPECT_EQ(shown(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(digit(i)->currentFrame, 4 - i) << i;
    EXPECT_EQ(digit(3)->x, 579 + 5 * 22);
    EXPECT_EQ(digit(3)->z, -24);
    EXPECT_EQ(digit(3)->state, BALLSTR_START);
    // A digit already shown only changes its frame.
    EXPECT_EQ(digit(0)->y, 286);
    EXPECT_EQ(digit(0)->state, BALLSTR_RESTING);

    // Fewer digits hide the upper ones; nine digits at the most, and a negative score shows 0.
    game->score = 7;
    game->ShowScoreDigits();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(digit(0)->currentFrame, 7);
    // Ten digits for nine places: the leading 1 is lost and 234567890 is shown, so the leftmost
    // digit has frame 2.
    game->score = 1234567890;
    game->ShowScoreDigits();
    EXPECT_EQ(shown(), 9);
    EXPECT_EQ(digit(8)->currentFrame, 2);
    game->score = -5;
    game->ShowScoreDigits();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(digit(0)->currentFrame, 0);
}

} // namespace
