#include <gtest/gtest.h>
#include "WindowBaseFixture.h"
#include "engine/OButton.h"
#include "engine/Ocontrol.h"
#include "platform/Headless.h"
#include "platform/Window.h"
#include "shell/ABallStr.h"
#include "shell/OWndMenu.h"
#include "shell/OWndResult.h"
#include "shell/SharedTables.h"
#include "shell/SiteAddress.h"

namespace {

class GameWindow : public WindowBaseTest {
protected:
    // Windows created after the game, newest last.
    template <class W>
    W* NewestOf() {
        for (auto it = gAllWindows.rbegin(); it != gAllWindows.rend(); ++it)
            if (auto* w = dynamic_cast<W*>(*it))
                return w;
        return nullptr;
    }
};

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
    for (int i = 0; i < kHudDigits; ++i) {
        auto* digit = dynamic_cast<ABallStr*>(game->hud[HUD_DIGITS + i]);
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->LiveMaster(), gGlyphTemplates[1]);
        EXPECT_EQ(digit->state, BALLSTR_RESTING);
    }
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
    game->score = 0;
    game->pendingCommand = &AGameWindow::OpenResultWindow;   // with score 0: Restart
    game->KeyDown(plat::VK_LEFT, 0, 0);                      // a real key comes first
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(game->pendingCommand, nullptr);
    game->KeyDown(0, 0, 0);                                  // the posted key finds nothing
    EXPECT_EQ(game->restarts, 1);
}

TEST_F(GameWindow, MinimizeRequestMinimisesOnTheNextKey) {
    TestGame* game = OpenGame();
    plat::ShowWindow(game->hwnd, plat::SW_SHOW);
    game->minimizeRequested = 1;
    game->KeyDown(0, 0, 0);
    EXPECT_EQ(game->minimizeRequested, 0);
    EXPECT_TRUE(plat::IsIconic(game->hwnd));
}

TEST_F(GameWindow, CommandButtonsReachOnCommandAfterTheDelay) {
    TestGame* game = OpenGame();
    OClip* help = game->hud[HUD_HELP];
    Click(game, int(help->x) + 5, int(help->y) + 5);
    game->Tick(100000);
    game->Tick(100501);
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0].control, help);
}

TEST_F(GameWindow, OneMotionBetweenPanelButtonsAndAClickRunsTheOneReached) {
    const struct { int from, to; } cases[] = {
        {HUD_MORE_GAMES, HUD_MENU}, {HUD_MENU, HUD_MORE_GAMES}, {HUD_SCORES, HUD_MENU},
        {HUD_HELP, HUD_MINIMIZE}, {HUD_OPTIONS, HUD_NEW_GAME},
    };
    for (const auto& k : cases) {
        TestGame* game = OpenGame();
        JumpAndClick(game, game->hud[k.from], game->hud[k.to]);
        game->Tick(100000);
        game->Tick(100501);
        ASSERT_EQ(game->commands.size(), 1u) << k.from << " -> " << k.to;
        EXPECT_EQ(game->commands[0].control, game->hud[k.to]) << k.from << " -> " << k.to;
        game->Destroy();
    }
}

TEST_F(GameWindow, LinkButtonsOpenThePageAtOnceAlsoWhenPaused) {
    TestGame* game = OpenGame();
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
        plat::headless::ClearRecords();
        plat::headless::SetWebOpener(opener);
        TestGame* game = OpenGame();
        OClip* bottom = game->hud[HUD_LINK_BOTTOM];
        Click(game, int(bottom->x) + 5, int(bottom->y) + 5);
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
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

TEST_F(GameWindow, ZoomedWindowStillTakesPanelClicks) {
    TestGame* game = OpenGame();
    plat::ShowWindow(game->hwnd, plat::SW_SHOW);
    game->KeyDown(1, 780, 250);                 // 640 x 480
    ASSERT_EQ(game->clientWidth, 640);
    OClip* menu = game->hud[HUD_MENU];
    const int x = int((menu->x + 10) * 0.8), y = int((menu->y + 10) * 0.8);
    plat::headless::MouseMove(game->hwnd, x - 2, y);
    DispatchQueued();
    plat::headless::MouseMove(game->hwnd, x, y);
    DispatchQueued();
    plat::headless::MouseButton(game->hwnd, 1, true, x, y);
    DispatchQueued();
    EXPECT_EQ(menu->transparency, 255);
    plat::headless::MouseButton(game->hwnd, 1, false, x, y);
    DispatchQueued();
    game->Tick(100000);
    game->Tick(100501);
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0].control, menu);
}

} // namespace
