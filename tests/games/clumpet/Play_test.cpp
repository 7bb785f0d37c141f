#include <algorithm>
#include <gtest/gtest.h>
#include "ClumpetFixture.h"
#include "games/clumpet/AClumpetBall.h"
#include "games/clumpet/AGameClumpetBubbles.h"
#include "platform/Random.h"
#include "platform/Headless.h"
#include "shell/ABallStr.h"
#include "shell/OWndResult.h"
#include "tests/games/PanelCommands.h"

namespace {

class Play : public ClumpetTest {
protected:
    // A settled Squares game of the board, hovered at the cell.
    AGameClumpet* Squares(const std::vector<std::string>& rows) {
        AGameClumpet* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
        PutRows(game, rows);
        game->speedLevel = 4;
        game->inputReady = 1;
        return game;
    }
    void Hover(AGameClumpet* game, int32_t cell) {
        Point p = game->CellToPixel(cell);
        game->MouseMove(static_cast<int>(p.x) + 10, static_cast<int>(p.y) + 10);
    }
    void ClickAt(AGameClumpet* game, int32_t cell) {
        Hover(game, cell);
        Point p = game->CellToPixel(cell);
        game->KeyDown(plat::VK_LBUTTON, static_cast<int>(p.x) + 10, static_cast<int>(p.y) + 10);
    }
    // Steps until the click's queue has burst.
    void Burst(AGameClumpet* game) {
        for (int i = 0; i < 1000 && !game->removalQueue.empty(); ++i)
            Steps(game, 1);
    }
    static int VisibleCount(AGameClumpet* game, bool balls) {
        int n = 0;
        for (int i = 0; i < CLUMPET_MISS_PAIRS; ++i)
            n += balls ? game->missBalls[i]->visible : game->missSlots[i]->visible;
        return n;
    }
};

TEST_F(Play, HoverHighlightsTheGroupAndLeavingTheBoardClearsIt) {
    AGameClumpet* game = Squares({"0010", "0..."});
    Hover(game, 1);
    EXPECT_EQ(game->hoverGroup, (std::deque<int32_t>{0, 1, 17}));
    EXPECT_EQ(game->board[0]->currentFrame, 7);
    EXPECT_EQ(game->board[2]->currentFrame, 9);
    // Within the group the highlight stays; a single ball is a group of its own.
    Hover(game, 17);
    EXPECT_EQ(game->hoverGroup.size(), 3u);
    Hover(game, 2);
    EXPECT_EQ(game->hoverGroup, (std::deque<int32_t>{2}));
    EXPECT_EQ(game->board[0]->currentFrame, 9);
    EXPECT_EQ(game->board[2]->currentFrame, 7);
    // The hover area ends at x 567 and at the panel.
    game->MouseMove(600, 20);
    EXPECT_TRUE(game->hoverGroup.empty());
    EXPECT_EQ(game->board[2]->currentFrame, 9);
    // No hover before the board has settled.
    game->inputReady = 0;
    Hover(game, 0);
    EXPECT_TRUE(game->hoverGroup.empty());
}

TEST_F(Play, ClickQueuesTheGroupByRowsShuffledWithinEachRow) {
    AGameClumpet* game = Squares({"11111", "11..."});
    Hover(game, 0);
    // The draws the click will take: one pair per cell of the five-cell row; the two-cell row
    // keeps its order.
    plat::SeedRandom(1234);
    std::vector<int32_t> row0 = {0, 1, 2, 3, 4};
    for (int k = 0; k < 5; ++k) {
        int a = plat::Rand15() % 5, b = plat::Rand15() % 5;
        std::swap(row0[a], row0[b]);
    }
    plat::SeedRandom(1234);
    Point p = game->CellToPixel(0);
    game->KeyDown(plat::VK_LBUTTON, static_cast<int>(p.x) + 4, static_cast<int>(p.y) + 4);
    std::vector<int32_t> expected = row0;
    expected.push_back(17);
    expected.push_back(18);
    EXPECT_EQ(std::vector<int32_t>(game->removalQueue.begin(), game->removalQueue.end()), expected);
    EXPECT_EQ(game->inputReady, 0);
    EXPECT_TRUE(game->hoverGroup.empty());
    EXPECT_EQ(game->missesLeft, game->missAllowance);   // seven balls: no miss
}

TEST_F(Play, AClickWhileABallFliesInIsIgnored) {
    AGameClumpet* game = Squares({"000"});
    Hover(game, 0);
    game->board[2]->state = CLUMPET_BALL_FLYING_IN;
    game->KeyDown(plat::VK_LBUTTON, 40, 20);
    EXPECT_TRUE(game->removalQueue.empty());
    EXPECT_EQ(game->inputReady, 1);
    EXPECT_EQ(game->hoverGroup.size(), 3u);
}

TEST_F(Play, BurstsScoreTenTimesTheirNumberOneEveryThirdStep) {
    // A ball of the colour stays elsewhere, so no colour leaves.
    AGameClumpet* game = Squares({"00000.0", "12341.."});
    ClickAt(game, 0);
    std::vector<int> burstAt;
    for (int step = 1; step <= 20; ++step) {
        int before = BallsOnBoard(game);
        Steps(game, 1);
        if (BallsOnBoard(game) < before)
            burstAt.push_back(step);
    }
    EXPECT_EQ(burstAt, (std::vector<int>{1, 4, 7, 10, 13}));
    EXPECT_EQ(game->score, 150);   // 10 + 20 + 30 + 40 + 50
    EXPECT_EQ(game->bonusTotal, 0);
    // Three digits show, the hundreds dropping in from above.
    EXPECT_TRUE(game->hud[2]->visible);
    EXPECT_FALSE(game->hud[3]->visible);
    EXPECT_EQ(game->hud[2]->currentFrame, 1);
    EXPECT_EQ(game->hud[1]->currentFrame, 5);
    EXPECT_EQ(game->hud[0]->currentFrame, 0);
}

TEST_F(Play, TheLastBallOfAColourBringsItsBonusWhenTheQueueEmpties) {
    AGameClumpet* game = Squares({"0001", "2341"});
    ClickAt(game, 0);
    Burst(game);
    EXPECT_EQ(game->colorsLeft, 4);
    EXPECT_EQ(game->score, 60 + 10000);
    EXPECT_EQ(game->bonusTotal, 10000);
    // The slot of the colour gone takes the last slot's colour.
    EXPECT_EQ(game->activeTemplates[0]->color, 4);
    // The second colour to go brings twice as much.
    Steps(game, 200);
    ASSERT_TRUE(StepUntilReady(game));
    int32_t cellOf2 = -1;
    for (int32_t c = 0; c < CLUMPET_CELLS; ++c)
        if (game->board[c] != nullptr && game->board[c]->color == 2)
            cellOf2 = c;
    ASSERT_NE(cellOf2, -1);
    ClickAt(game, cellOf2);
    Burst(game);
    EXPECT_EQ(game->score, 60 + 10000 + 10 + 20000);
}

TEST_F(Play, ClearingTheBoardEndsTheGameAtOnce) {
    AGameClumpet* game = Squares({"000"});
    game->missesLeft = 4;
    ClickAt(game, 0);
    Burst(game);
    EXPECT_EQ(game->colorsLeft, 0);   // the absent colours leave with it
    EXPECT_EQ(game->score, 60 + 10000 + 20000 + 30000 + 40000 + 50000);
    EXPECT_EQ(game->gameOver, 1);
    EXPECT_GE(TakePostedKeyZeros(game), 1);
}

TEST_F(Play, AClickThatClearsTheBoardWithTheLastMissEndsWithItsBonusCounted) {
    // The last miss makes a flock due; the settle step would find the board empty and add 6000.
    AGameClumpet* game = Squares({"00"});
    game->missesLeft = 1;
    ClickAt(game, 0);
    ASSERT_EQ(game->flockDue, 1);
    for (int i = 0; i < 100 && !game->gameOver; ++i)
        Steps(game, 1);
    ASSERT_EQ(game->gameOver, 1);
    EXPECT_EQ(game->score, 30 + 150000 + 6000);
    EXPECT_EQ(game->bonusTotal, 150000 + 6000);
    // The posted key opens the result window with the whole score.
    DispatchQueued();
    OWndResult* result = nullptr;
    for (OWindow* window : gAllWindows)
        if (auto* r = dynamic_cast<OWndResult*>(window))
            result = r;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->resultScore, 156030);
    EXPECT_EQ(result->resultBonus, 156000);
    Steps(game, 20);
    EXPECT_EQ(game->score, 156030);
}

TEST_F(Play, AQueuedCellWhoseBallIsGoneScoresNothingAndIsSilent) {
    AGameClumpet* game = Squares({"000.0", "1234"});
    ClickAt(game, 0);
    ASSERT_EQ(game->removalQueue.size(), 3u);
    const int32_t gone = game->removalQueue[1];
    game->board[gone]->Release();
    game->board[gone] = nullptr;
    plat::headless::ClearRecords();
    Burst(game);
    EXPECT_EQ(game->score, 10 + 20);
    EXPECT_EQ(SoundsOf(6), 2);
}

TEST_F(Play, PointsAndBonusesStopAtNineDigits) {
    const int32_t cap = 999999999;
    // Three bursts and the colour they clear, near the cap.
    AGameClumpet* game = Squares({"0001", "2341"});
    game->score = game->bonusTotal = cap - 50;
    ClickAt(game, 0);
    Burst(game);
    EXPECT_EQ(game->colorsLeft, 4);
    EXPECT_EQ(game->score, cap);
    EXPECT_EQ(game->bonusTotal, cap);
    for (int i = 0; i < kHudDigits; ++i) {
        EXPECT_TRUE(game->hud[HUD_DIGITS + i]->visible) << i;
        EXPECT_EQ(game->hud[HUD_DIGITS + i]->currentFrame, 9) << i;
    }
    game->Destroy();
    // The empty board found by the settle step.
    game = Squares({});
    game->flockDue = 1;
    game->inputReady = 0;
    game->score = game->bonusTotal = cap - 1;
    Steps(game, 1);
    EXPECT_EQ(game->endPhase, 1);
    EXPECT_EQ(game->score, cap);
    EXPECT_EQ(game->bonusTotal, cap);
}

TEST_F(Play, SmallClicksAreMissesAndTheLastOneBringsAFlock) {
    // No two neighbours alike, every colour present.
    AGameClumpet* game = Squares({"01234012340123401", "23401234012340123", "40123401234012340"});
    game->skill = 0;
    game->missAllowance = game->MissAllowance();
    game->missesLeft = game->missAllowance;
    game->UpdateMissIndicator();
    EXPECT_EQ(game->missAllowance, 4);
    EXPECT_EQ(VisibleCount(game, true), 3);
    EXPECT_EQ(VisibleCount(game, false), 3);
    const int ballsShown[] = {2, 1, 0};
    for (int miss = 0; miss < 3; ++miss) {
        ASSERT_TRUE(StepUntilReady(game)) << miss;
        int32_t cell = -1;
        for (int32_t c = 0; c < CLUMPET_CELLS && cell < 0; ++c)
            if (game->board[c] != nullptr)
                cell = c;
        ClickAt(game, cell);
        EXPECT_EQ(game->missesLeft, 3 - miss);
        EXPECT_EQ(game->flockDue, 0);
        ASSERT_TRUE(StepUntilReady(game)) << miss;
        // The indicator changes once the board has settled.
        EXPECT_EQ(VisibleCount(game, true), ballsShown[miss]) << miss;
        EXPECT_EQ(VisibleCount(game, false), 2) << miss;
    }
    int32_t cell = -1;
    for (int32_t c = 0; c < CLUMPET_CELLS && cell < 0; ++c)
        if (game->board[c] != nullptr)
            cell = c;
    ClickAt(game, cell);
    EXPECT_EQ(game->flockDue, 1);
    EXPECT_EQ(game->missAllowance, 3);
    EXPECT_EQ(game->missesLeft, 3);
    // The flock: FlockSize() balls in the first empty cells, from the bottom edge, one every
    // third step, never from one column twice in a row.
    Burst(game);
    const int before = BallsOnBoard(game);
    struct Start { int step; int32_t column; };
    std::vector<Start> starts;
    bool sawFlight = false;
    for (int i = 0; i < 20000 && !game->inputReady; ++i) {
        std::vector<AClumpetBall*> had(std::begin(game->board), std::end(game->board));
        Steps(game, 1);
        for (int32_t c = 0; c < CLUMPET_CELLS; ++c) {
            AClumpetBall* ball = game->board[c];
            if (ball != nullptr && ball->state == CLUMPET_BALL_FLYING_IN &&
                std::find(had.begin(), had.end(), ball) == had.end()) {
                starts.push_back({i, c % 17});
                sawFlight = sawFlight || ball->y > 500;
            }
        }
    }
    ASSERT_TRUE(game->inputReady);
    EXPECT_TRUE(sawFlight);
    EXPECT_EQ(BallsOnBoard(game) - before, 57);   // five colours left on Squares
    // A fill step every third step; a column used again waits for one fill step more.
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_EQ((starts[i].step - starts[i - 1].step) % 3, 0) << i;
        if (starts[i].column == starts[i - 1].column) {
            EXPECT_GE(starts[i].step - starts[i - 1].step, 6) << i;
        }
    }
    // The flock took the first empty cells in cell order and every ball rests on its cell.
    int filled = 0;
    while (filled < CLUMPET_CELLS && game->board[filled] != nullptr)
        ++filled;
    EXPECT_EQ(filled, BallsOnBoard(game));
    for (int32_t c = 0; c < CLUMPET_CELLS; ++c) {
        if (AClumpetBall* ball = game->board[c]) {
            Point p = game->CellToPixel(c);
            EXPECT_EQ(ball->x, p.x) << c;
            EXPECT_EQ(ball->y, p.y) << c;
        }
    }
}

TEST_F(Play, AllowanceFollowsSkillAndColoursGone) {
    AGameClumpet* game = Squares({"0"});
    struct Case { int skill, colorsLeft, allowance; };
    const Case cases[] = {{0, 5, 4}, {1, 5, 2}, {2, 5, 1}, {0, 3, 2}, {1, 3, 1}, {2, 1, 1}};
    for (const Case& c : cases) {
        game->skill = c.skill;
        game->colorsLeft = c.colorsLeft;
        EXPECT_EQ(game->MissAllowance(), c.allowance) << c.skill << " " << c.colorsLeft;
    }
    // Skill 2: no ball and only the first slot.
    game->missAllowance = game->missesLeft = 1;
    game->UpdateMissIndicator();
    EXPECT_EQ(VisibleCount(game, true), 0);
    EXPECT_EQ(VisibleCount(game, false), 1);
    EXPECT_TRUE(game->missSlots[0]->visible);
}

TEST_F(Play, BallsRiseIntoTheGapsAtMostTenAtOnce) {
    // Column after column of balls below an emptied top row.
    std::vector<std::string> rows = {"00000000000000000"};
    for (int r = 1; r < 8; ++r)
        rows.push_back(r % 2 ? "12341234123412341" : "23412341234123412");
    AGameClumpet* game = Squares(rows);
    ClickAt(game, 0);
    int mostMoving = 0;
    for (int i = 0; i < 20000 && !game->inputReady; ++i) {
        Steps(game, 1);
        int moving = 0;
        for (AClumpetBall* ball : game->board)
            moving += ball != nullptr && ball->MovingUp();
        mostMoving = std::max(mostMoving, moving);
    }
    ASSERT_TRUE(game->inputReady);
    EXPECT_EQ(mostMoving, CLUMPET_MAX_RISING);
    // Every column moved up by one row and rests on its cells.
    for (int32_t c = 0; c < 7 * 17; ++c) {
        ASSERT_NE(game->board[c], nullptr) << c;
        Point p = game->CellToPixel(c);
        EXPECT_EQ(game->board[c]->x, p.x) << c;
        EXPECT_EQ(game->board[c]->y, p.y) << c;
        EXPECT_EQ(game->board[c]->state, CLUMPET_BALL_REST) << c;
    }
    for (int32_t c = 7 * 17; c < CLUMPET_CELLS; ++c)
        EXPECT_EQ(game->board[c], nullptr) << c;
}

TEST_F(Play, BubblesBallsClimbDiagonallyAndTwoRowsUp) {
    auto* game = OpenEmpty<AGameClumpetBubbles>(GAME_BUBBLES);
    game->speedLevel = 4;
    // A ball in row 4 of column 16 (even row): the upper right is row 3, and nothing is above.
    Put(game, 4 * 17 + 16, 1);
    Put(game, 0, 2);
    game->inputReady = 1;
    ClickAt(game, 0);
    ASSERT_TRUE(StepUntilReady(game));
    // Two rows up at a time as long as both diagonals are free, then up-right to row 0.
    ASSERT_EQ(BallsOnBoard(game), 1);
    AClumpetBall* ball = game->board[16];
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->state, CLUMPET_BALL_REST);
    EXPECT_EQ(ball->x, game->CellToPixel(16).x);
    EXPECT_EQ(ball->y, game->CellToPixel(16).y);
}

TEST_F(Play, AFullBoardEndsWithFourScorelessBursts) {
    AGameClumpet* game = Squares({"0123401234", "1234012340"});
    game->boardFull = 1;
    game->settlePending = 1;
    game->inputReady = 0;
    game->score = 500;
    Steps(game, 1);
    EXPECT_EQ(game->endPhase, 1);
    EXPECT_EQ(game->removeInterval, 4);
    EXPECT_EQ(game->removalQueue.size(), 20u);
    for (int i = 0; i < 100 && !game->gameOver; ++i)
        Steps(game, 1);
    EXPECT_EQ(game->gameOver, 1);
    EXPECT_EQ(BallsOnBoard(game), 16);
    EXPECT_EQ(game->score, 500);
    EXPECT_EQ(game->removalQueue.size(), 16u);
    EXPECT_GE(TakePostedKeyZeros(game), 1);
}

TEST_F(Play, EmptyBoardFoundByTheSettleStepBrings6000) {
    AGameClumpet* game = Squares({});
    game->flockDue = 1;
    game->inputReady = 0;
    game->gameOver = 1;   // the colour rule ended the game already
    Steps(game, 1);
    EXPECT_EQ(game->score, 6000);
    EXPECT_EQ(game->bonusTotal, 6000);
    EXPECT_EQ(game->endPhase, 1);
}

TEST_F(Play, ANewBoardIsDealtTenBallsAtATimeAndSettles) {
    auto* game = Open<AGameClumpet>(GAME_SQUARES);
    game->speedLevel = 4;
    Steps(game, 1);
    EXPECT_EQ(BallsOnBoard(game), 10);
    Steps(game, 2);
    EXPECT_EQ(BallsOnBoard(game), 10);
    Steps(game, 1);
    EXPECT_EQ(BallsOnBoard(game), 20);
    ASSERT_TRUE(StepUntilReady(game));
    EXPECT_EQ(BallsOnBoard(game), CLUMPET_CELLS);
    int perColour[5] = {};
    for (AClumpetBall* ball : game->board) {
        EXPECT_EQ(ball->velX, 0);
        EXPECT_EQ(ball->velY, 0);
        ++perColour[ball->color];
    }
    EXPECT_EQ(perColour[0], 58);
    EXPECT_EQ(perColour[4], 57);
    EXPECT_EQ(game->initialFill, 0);
}

TEST_F(Play, ADealtBallGrowsOnceThroughItsFramesAndRestsOnTheLast) {
    auto* game = Open<AGameClumpet>(GAME_SQUARES);
    game->speedLevel = 4;
    Steps(game, 1);
    const auto placed = std::find_if(std::begin(game->board), std::end(game->board),
                                     [](AClumpetBall* b) { return b != nullptr; });
    ASSERT_NE(placed, std::end(game->board));
    AClumpetBall* ball = *placed;
    // The frames it showed, each once in a row, until well after the board has settled.
    std::vector<int32_t> shown{ball->currentFrame};
    for (int i = 0; i < 2000; ++i) {
        Steps(game, 1);
        if (ball->currentFrame != shown.back())
            shown.push_back(ball->currentFrame);
    }
    ASSERT_TRUE(game->inputReady);
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ball->fps, 0);
    for (size_t f = 0; f < ball->frames.size(); ++f)
        EXPECT_EQ(ball->frames[f]->visible, f == 9) << f;
}

TEST_F(Play, NothingMovesWhilePaused) {
    AGameClumpet* game = Squares({"000"});
    ClickAt(game, 0);
    game->paused = 1;
    Steps(game, 30);
    EXPECT_EQ(BallsOnBoard(game), 3);
    EXPECT_EQ(game->score, 0);
    game->paused = 0;
    Burst(game);
    EXPECT_EQ(BallsOnBoard(game), 0);
}

} // namespace
