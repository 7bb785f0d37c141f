// Points, digits, colours leaving the game and the shot indicator.
#include <gtest/gtest.h>
#include "AimzapFixture.h"
#include "engine/OClip.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"

namespace {

using Scoring = AimzapTest;

// Three scores of one kind in a row earn the base amount and the next three earn double: bursts go
// 10, 10, 10, 20, 20, 20, 30, and a fourth drop earns 200. SCORE_NONE adds nothing, and neither
// does SCORE_SHOW or a kind such as 7.
TEST_F(Scoring, CombosOfBurstsAndDrops) {
    OGameWindow* game = OpenGame();
    struct { std::vector<int> kinds; std::vector<int> gains; } cases[] = {
        {{SCORE_BURST, SCORE_BURST, SCORE_BURST, SCORE_BURST, SCORE_BURST, SCORE_BURST, SCORE_BURST},
         {10, 10, 10, 20, 20, 20, 30}},
        {{SCORE_BURST, SCORE_BURST, SCORE_BURST, SCORE_NONE, SCORE_DROP, SCORE_DROP}, {10, 10, 10, 0, 100, 100}},
        {{SCORE_DROP, SCORE_DROP, SCORE_DROP, SCORE_DROP, SCORE_SHOW, 7}, {100, 100, 100, 200, 0, 0}},
    };
    for (const auto& c : cases) {
        game->score = 0;
        // Setting the score to 0 leaves the run of the previous case standing. That case ends on a
        // burst worth 30, while the next one expects its first burst to earn 10.
        game->AddScore(SCORE_NONE);
        for (size_t k = 0; k < c.kinds.size(); ++k) {
            const int before = game->score;
            game->AddScore(c.kinds[k]);
            EXPECT_EQ(game->score - before, c.gains[k]) << "step " << k;
        }
    }
}

TEST_F(Scoring, DigitsShowTheScoreWithoutLeadingZeros) {
    OGameWindow* game = OpenGame();
    // 7 follows 999999999 so that eight digits already on show have to disappear again; 0 still
    // keeps one digit.
    struct { int score; int digits; } cases[] = {{0, 1}, {1234, 4}, {999999999, 9}, {7, 1}};
    for (const auto& c : cases) {
        game->score = c.score;
        game->AddScore(SCORE_SHOW);
        int value = c.score;
        // hud[0] is the units digit, so the value is taken apart from the right: 1234 gives 4, 3,
        // 2, 1 for digits 0 to 3, and the others must be hidden.
        for (int i = 0; i < kHudDigits; ++i) {
            EXPECT_EQ(game->hud[i]->visible != 0, i < c.digits) << c.score << " digit " << i;
            if (i < c.digits) {
                EXPECT_EQ(game->hud[i]->currentFrame, value % 10) << c.score << " digit " << i;
            }
            value /= 10;
        }
    }
}

TEST_F(Scoring, EliminatedColoursBringBonusesRowsAndASmallerAllowance) {
    OGameWindow* game = OpenGame();
    // A game starts with six colours. Each one that leaves pays 10000 more than the one before, so
    // going from six to two pays 100000 in a single call.
    struct { int skill; int kept; int colorsLeft, allowance, bonus, rows; } cases[] = {
        {0, 5, 5, 5, 10000, 2},
        {1, 5, 5, 3, 10000, 2},
        {2, 2, 2, 1, 10000 + 20000 + 30000 + 40000, 5},   // two colours at Master: every miss brings rows
    };
    for (const auto& c : cases) {
        game->skill = c.skill;
        // The new game brings back all six colours after the previous case took some out, and it
        // has to follow the change of skill.
        game->NewGame();
        std::vector<std::pair<int, int>> cells;
        // One ball for each kept colour slot, in the cell of the same number; a slot with no ball
        // on the board is a colour that leaves.
        for (int slot = 0; slot < c.kept; ++slot)
            cells.push_back({slot, slot});
        LayBoard(game, cells, 0, 0);
        // Cleared only after the new game and the board are set up, so both totals hold nothing
        // but the bonuses of the call below.
        game->score = game->bonusTotal = 0;
        game->EliminateColours();
        EXPECT_EQ(game->colorsLeft, c.colorsLeft) << c.skill;
        EXPECT_EQ(game->missAllowance, c.allowance) << c.skill;
        // Only the upper limit is checked: the misses left may be fewer than the new allowance,
        // but not more.
        EXPECT_LE(game->missesLeft, c.allowance) << c.skill;
        EXPECT_EQ(game->bonusTotal, c.bonus) << c.skill;
        EXPECT_EQ(game->score, c.bonus) << c.skill;
        EXPECT_EQ(game->rowsToAdd, c.rows) << c.skill;
        // The colours still in play are the slots in front.
        for (int i = 0; i < game->colorsLeft; ++i)
            EXPECT_LT(game->colorSlots[i]->color, c.kept);
    }
}

TEST_F(Scoring, ScoresAndBonusesStopAtNineDigits) {
    OGameWindow* game = OpenGame();
    const int32_t cap = 999999999;
    auto expectNines = [&] {
        for (int i = 0; i < kHudDigits; ++i) {
            EXPECT_TRUE(game->hud[i]->visible) << i;
            EXPECT_EQ(game->hud[i]->currentFrame, 9) << i;
        }
    };
    // A burst and a drop at the cap.
    for (int kind : {SCORE_BURST, SCORE_DROP}) {
        // Five below the cap, a burst of 10 would pass it by 5 and a drop of 100 by 95; both must
        // end exactly on it.
        game->score = cap - 5;
        game->AddScore(kind);
        EXPECT_EQ(game->score, cap) << kind;
        expectNines();
    }
    // A colour leaving, and the cleared board.
    LayBoard(game, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, 0, 0);
    // Five of the six colours are on the board, so one leaves, and its 10000 would carry both
    // totals past the cap.
    game->score = game->bonusTotal = cap - 3;
    game->EliminateColours();
    EXPECT_EQ(game->colorsLeft, 5);
    EXPECT_EQ(game->score, cap);
    EXPECT_EQ(game->bonusTotal, cap);
    LayBoard(game, {}, 0, 0);
    // With no ball on the board, the drop pass ends the game and pays a bonus; one point of room
    // is left, so both totals must be cut at the cap.
    game->score = game->bonusTotal = cap - 1;
    game->DropFloatingBalls();
    EXPECT_EQ(game->gameOver, 1);
    EXPECT_EQ(game->score, cap);
    EXPECT_EQ(game->bonusTotal, cap);
    expectNines();
}

TEST_F(Scoring, ShotIndicatorShowsTheFreeMissesAndRings) {
    OGameWindow* game = OpenGame();
    // The last miss has no ball: 3 left show 2 balls, and 1 left shows none. Rings do not follow
    // the allowance alone: of 6 allowed, 3 left show 4 rings and 6 left show 5.
    struct { int missesLeft, allowance; int balls, rings; } cases[] = {{3, 6, 2, 4}, {6, 6, 5, 5}, {1, 2, 0, 0}};
    for (const auto& c : cases) {
        game->missesLeft = c.missesLeft;
        game->missAllowance = c.allowance;
        game->ShowShotsLeft();
        for (int i = 0; i < AIM_SHOT_INDICATORS; ++i) {
            // A ball on its way out can still be visible, so one that is vanishing counts as gone.
            const bool shown = game->shotIndicators[i]->visible && !game->shotIndicators[i]->vanishing;
            EXPECT_EQ(shown, i < c.balls) << c.missesLeft << " ball " << i;
            EXPECT_EQ(game->shotFrames[i]->visible != 0, i < c.rings) << c.missesLeft << " ring " << i;
        }
    }
}

TEST_F(Scoring, FinalExplosionQueuesBottomRowsFirst) {
    OGameWindow* game = OpenGame();
    std::vector<std::pair<int, int>> cells;
    // Steps of 13 cells spread the balls thinly over the rows, starting at the top: cells 0 and 13
    // are in row 0, 26 in row 1, 39 in row 2. The queue must come out the other way round.
    for (int i = 0; i < 20; ++i)
        cells.push_back({i * 13 % AIM_CELLS, i % 6});
    LayBoard(game, cells, 0, 0);
    game->endPhase = 1;
    game->BeginGameOver();
    ASSERT_EQ(game->burstQueue.size(), 20u);
    // Dividing by the 17 columns gives the row, which may never grow along the queue; the order
    // within a row is left open.
    for (size_t k = 1; k < game->burstQueue.size(); ++k)
        EXPECT_GE(game->burstQueue[k - 1] / 17, game->burstQueue[k] / 17);
    EXPECT_EQ(game->removeInterval, 30);
    EXPECT_EQ(game->burstCountdown, 30);
}

} // namespace
