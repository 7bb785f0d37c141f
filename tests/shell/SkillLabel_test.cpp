// The skill label of each family's real window, with the generated pictures, as its letters drop in
// across the score well and bounce back up into it, also when the best-scores window opens in the
// middle of the fall and stands the game still: the well shows at every step what it shows with the
// label at rest.
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>
#include "DialogFixture.h"
#include "engine/Nearest.h"
#include "engine/OButton.h"
#include "engine/Ocontrol.h"
#include "shell/ABallStr.h"
#include "shell/AStringB.h"
#include "shell/GameTable.h"
#include "shell/OWndScores.h"
#include "shell/ScreenLoop.h"

namespace {

class SkillLabel : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (IsSkipped())
            return;
        gEffectsOn = 1;
        gSaveGameOn = 0;
        plat::headless::SetTime(now);
        gGameTable.buildFigurePrototypes();
        prototypes = true;
    }
    void TearDown() override {
        // The rising-figures windows share the prototypes' figures: they go first.
        for (OWindow* window : std::vector<OWindow*>(gAllWindows))
            if (IsWindowAlive(window))
                window->Destroy();
        if (prototypes)
            gGameTable.deleteFigurePrototypes();
        DialogTest::TearDown();
    }

    // The game as the screen loop builds and starts it, shown at the client width.
    AGameWindow* OpenGame(int8_t id, int clientWidth) {
        gWindowTemplate.clientWidth = 800;
        gWindowTemplate.clientHeight = 600;
        gWindowTemplate.styleFlags = 3;
        gCurrentGame = id;
        const AGameScreenEntry* entry = FindGameScreen(SCREEN_AIMZAP + id);
        AGameWindow* game = entry->construct();
        EXPECT_TRUE(entry->start(game));
        if (clientWidth != 800)
            game->SetClientSize(clientWidth, clientWidth * 3 / 4, 0);
        return game;
    }

    // One tick pass of the window after one step period of the game.
    void Step(AGameWindow* game, OWindow* ticked) {
        const int rate = game->tickRate > 0 ? game->tickRate : 40;
        now += static_cast<uint32_t>((1000 + rate - 1) / rate);
        plat::headless::SetTime(now);
        TickAsPass(ticked, now);
        DispatchQueued();
    }

    static std::vector<ABallStr*> Letters(AGameWindow* game) {
        std::vector<ABallStr*> letters;
        for (OClip* letter : game->skillLabel->letters)
            letters.push_back(static_cast<ABallStr*>(letter));
        return letters;
    }
    static bool Settled(AGameWindow* game) {
        bool resting = !game->skillLabel->letters.empty();
        for (ABallStr* letter : Letters(game))
            resting = resting && letter->state == BALLSTR_RESTING;
        return resting;
    }
    static bool InWell(const OGraph* letter) {
        return letter->x < SCORE_WELL.right && letter->x + letter->width > SCORE_WELL.left &&
               letter->y < SCORE_WELL.bottom && letter->y + letter->height > SCORE_WELL.top;
    }
    // What the game shows of the well, in client pixels.
    static std::vector<uint8_t> Well(AGameWindow* game) {
        const double s = game->clientWidth / game->logicalWidth;
        return plat::headless::Presented(game->hwnd, Nearest(SCORE_WELL.left * s), Nearest(SCORE_WELL.top * s),
                                         Nearest(SCORE_WELL.right * s), Nearest(SCORE_WELL.bottom * s))
            .rgb;
    }

    bool prototypes = false;
};

TEST_F(SkillLabel, NoLetterShowsInTheScoreWellAsItDropsInNorWhenADialogFreezesIt) {
    // The best-scores button stands the rising-figures and click-to-burst games still; the
    // aim-and-shoot game goes on behind the window.
    const struct { int8_t game; int clientWidth; bool freezes; } cases[] = {
        {GAME_COLUMN, 800, true}, {GAME_COLUMN, 640, true}, {GAME_SQUARES, 800, true}, {GAME_AIMZAP, 800, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << int(c.game) << " at " << c.clientWidth);
        AGameWindow* game = OpenGame(c.game, c.clientWidth);
        for (int i = 0; i < 3000 && !Settled(game); ++i)
            Step(game, game);
        ASSERT_TRUE(Settled(game));
        ASSERT_EQ(game->score, 0);
        // The well with the label at rest, playing and paused (the pause sheet darkens it).
        const std::vector<uint8_t> atRest = Well(game);
        game->paused = 1;
        Step(game, game);
        const std::vector<uint8_t> pausedAtRest = Well(game);
        game->paused = 0;
        Step(game, game);
        ASSERT_EQ(Well(game), atRest);

        // Steps with a letter over the well, and steps at which the well looked otherwise: while
        // the label falls, while the best-scores window is open over it, and after it closed.
        int crossings = 0, wrong[3] = {};
        auto check = [&](int phase) {
            for (ABallStr* letter : Letters(game))
                crossings += InWell(letter);
            wrong[phase] += Well(game) != (game->pauseShown ? pausedAtRest : atRest);
        };
        // A new game, as the answer to the result window starts it: the label drops in again.
        game->Restart();
        // The last letter, over the units digit, half down into the well or more.
        auto lastInWell = [&] {
            if (Letters(game).empty())
                return false;
            const ABallStr* last = Letters(game).back();
            const double middle = last->y + last->height / 2;
            return middle >= SCORE_WELL.top && middle < SCORE_WELL.bottom;
        };
        for (int i = 0; i < 3000 && !lastInWell(); ++i) {
            Step(game, game);
            check(0);
        }
        ASSERT_TRUE(lastInWell());
        // BEST SCORES now.
        RunAsTickPass([&] { game->OnCommand(static_cast<OControl*>(game->hud[HUD_SCORES]), CONTROL_EVENT_CLICK); });
        DispatchQueued();
        OWndScores* scores = Newest<OWndScores>();
        ASSERT_NE(scores, nullptr);
        const uint64_t serial = scores->serial;
        for (int i = 0; i < 20; ++i) {
            Step(game, scores);
            check(1);
        }
        EXPECT_EQ(game->pauseShown != 0, c.freezes);
        EXPECT_EQ(lastInWell(), c.freezes);
        scores->ControlEvent(scores->closeButton, CONTROL_EVENT_CLICK);
        for (int i = 0; i < 100 && IsWindowAlive(scores, serial); ++i) {
            Step(game, scores);
            check(1);
        }
        ASSERT_FALSE(IsWindowAlive(scores, serial));
        for (int i = 0; i < 3000 && !Settled(game); ++i) {
            Step(game, game);
            check(2);
        }
        EXPECT_TRUE(Settled(game));
        EXPECT_EQ(game->score, 0);
        EXPECT_GT(crossings, 0);
        EXPECT_EQ(wrong[0], 0) << "falling";
        EXPECT_EQ(wrong[1], 0) << "under the best-scores window";
        EXPECT_EQ(wrong[2], 0) << "after it";
        game->Destroy();
        DispatchQueued();
    }
}

} // namespace
