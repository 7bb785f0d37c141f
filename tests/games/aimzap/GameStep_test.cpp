// The game step on laid-out boards: shots that match, drop cut-off balls, miss and bring new rows,
// and the two ways a game ends.
#include <gtest/gtest.h>
#include "AimzapFixture.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "platform/Headless.h"
#include "shell/Settings.h"

namespace {

class GameStep : public AimzapTest {
protected:
    // Shoots straight up from the cannon and steps until the shot has landed.
    void ShootUp(OGameWindow* game) {
        OBall* shot = game->cannonBall;
        game->KeyDown(plat::VK_LBUTTON, 294, 100);
        ASSERT_EQ(shot->motion, BALL_FLYING);
        // A miss with misses left rotates the next ball in at once.
        ASSERT_TRUE(StepUntil(game, [&] { return game->cannonBall != shot; }, 500));
    }
    // Colours 1 to 5 along row 0 from cell 0: anchors that never match.
    static std::vector<std::pair<int, int>> Anchors(int count) {
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < count; ++i)
            cells.push_back({i, 1 + i % 5});
        return cells;
    }
};

TEST_F(GameStep, NewGameFillsNineRowsThenTheCannonBallAppears) {
    gSaveGameOn = 0;
    OGameWindow* game = OpenGame();
    EXPECT_EQ(game->fillQueue.size(), 153u);
    EXPECT_EQ(game->cannonBall, nullptr);
    game->KeyDown(plat::VK_LBUTTON, 294, 100);   // nothing to shoot yet
    ASSERT_TRUE(StepUntil(game, [&] { return game->cannonBall != nullptr; }));
    EXPECT_EQ(BallCount(game), 153);
    EXPECT_EQ(game->initialFill, 0);
    // Still appearing: a click does not shoot.
    game->KeyDown(plat::VK_LBUTTON, 294, 100);
    EXPECT_NE(game->cannonBall->motion, BALL_FLYING);
    ASSERT_TRUE(StepUntil(game, [&] { return game->cannonBall->motion == BALL_RESTING && !game->rotating; }));
    game->KeyDown(plat::VK_LBUTTON, 294, 100);
    EXPECT_EQ(game->cannonBall->motion, BALL_FLYING);
}

TEST_F(GameStep, ClicksOnTheFieldEdgeDoNotShoot) {
    OGameWindow* game = OpenGame();
    LayBoard(game, Anchors(5), 0, 1);
    struct { int x, y; bool shoots; } cases[] = {{13, 300, false}, {300, 500, false}, {577, 300, false},
                                                 {300, 13, false}, {14, 499, true}};
    for (const auto& c : cases) {
        game->cannonBall->motion = BALL_RESTING;
        game->cannonBall->SetVelocity(0, 0, 0);
        game->KeyDown(plat::VK_LBUTTON, c.x, c.y);
        EXPECT_EQ(game->cannonBall->motion == BALL_FLYING, c.shoots) << c.x << "," << c.y;
    }
}

TEST_F(GameStep, WallBounceReversesOnlyTheHorizontalVelocity) {
    OGameWindow* game = OpenGame();
    LayBoard(game, Anchors(17), 0, 1);
    plat::headless::ClearRecords();
    game->KeyDown(plat::VK_LBUTTON, 14, 300);
    const double vx = game->cannonBall->velX, vy = game->cannonBall->velY;
    ASSERT_LT(vx, 0);
    ASSERT_TRUE(StepUntil(game, [&] { return game->cannonBall->velX > 0; }, 200));
    EXPECT_NEAR(game->cannonBall->velX, -vx, 1e-9);
    EXPECT_NEAR(game->cannonBall->velY, vy, 1e-9);
    EXPECT_EQ(game->wayPoints.size(), 2u);   // the wall point is passed, the contact is next
    OBall* shot = game->cannonBall;
    ASSERT_TRUE(StepUntil(game, [&] { return game->cannonBall != shot; }, 500));
    EXPECT_EQ(game->board[game->targetCell], shot);
    EXPECT_GE(SoundsOf(8), 1);   // landed without a match
}

TEST_F(GameStep, MatchBurstsTheGroupDropsTheCutOffBallAndRetiresTheColour) {
    OGameWindow* game = OpenGame();
    // Slot 0 at 8 and 9, a slot-1 ball at 26 hanging from them only, anchors of slots 1 to 5 on
    // the left; the shot up the middle touches 8 and lands in 25.
    std::vector<std::pair<int, int>> cells = Anchors(5);
    cells.insert(cells.end(), {{8, 0}, {9, 0}, {26, 1}});
    LayBoard(game, cells, 0, 1);
    ShootUp(game);
    ASSERT_EQ(game->targetCell, 25);
    EXPECT_EQ(game->shotResult, SHOT_MATCHED);
    EXPECT_EQ(game->burstQueue.size(), 2u);   // the first burst in the landing step
    EXPECT_EQ(game->score, 10);
    ASSERT_TRUE(StepUntil(game, [&] { return game->board[26] == nullptr; }));
    EXPECT_EQ(game->score - game->bonusTotal, 30 + 100);
    ASSERT_TRUE(StepUntil(game, [&] { return game->colorsLeft == 5; }));
    EXPECT_EQ(game->score, 130 + 10000);
    EXPECT_EQ(game->bonusTotal, 10000);
    EXPECT_EQ(game->missAllowance, 5);
    EXPECT_EQ(game->rowsToAdd, 2);
    EXPECT_EQ(BallCount(game), 5);
}

TEST_F(GameStep, LastMissBringsRowsAfterAPauseBottomRowFirst) {
    OGameWindow* game = OpenGame();
    LayBoard(game, Anchors(17), 0, 1);
    game->missesLeft = 1;
    ShootUp(game);
    EXPECT_EQ(game->rowsToAdd, 1);
    EXPECT_EQ(game->missAllowance, 5);
    EXPECT_EQ(game->missesLeft, 5);
    const uint32_t landed = now;
    std::vector<int> colours;
    for (int i = 0; i < 34; ++i)
        colours.push_back(game->board[i] != nullptr ? game->board[i]->color : -1);
    // The landed ball, alone in the lowest row, moves first, once the pause is over.
    const int lowest = game->targetCell + 17;
    ASSERT_TRUE(StepUntil(game, [&] { return game->board[lowest] != nullptr; }));
    EXPECT_GE(now - landed, 500u);
    EXPECT_EQ(game->board[lowest]->motion, BALL_SHIFTING);
    EXPECT_EQ(game->board[game->targetCell], nullptr);
    ASSERT_TRUE(StepUntil(game, [&] { return game->cannonBall != nullptr && !game->boardBusy; }));
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(game->board[i + 17] != nullptr ? game->board[i + 17]->color : -1, colours[i]) << i;
    for (int i = 0; i < 17; ++i)
        EXPECT_NE(game->board[i], nullptr) << i;
}

TEST_F(GameStep, MissWithABallInTheBottomRowEndsTheGame) {
    OGameWindow* game = OpenGame();
    // A column from the top to the bottom row in two alternating colours.
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < AIM_ROWS; ++row)
        cells.push_back({row * 17, 1 + row % 2});
    LayBoard(game, cells, 0, 1);
    ShootUp(game);
    EXPECT_EQ(game->endPhase, 1);
    EXPECT_EQ(game->burstQueue.size(), 17u);
    EXPECT_EQ(game->burstQueue.front(), 255);
    EXPECT_EQ(game->removeInterval, 30);
    ASSERT_TRUE(StepUntil(game, [&] { return game->gameOver != 0; }));
    EXPECT_EQ(BallCount(game), 17 - 4);
    EXPECT_EQ(game->score, 0);
    ASSERT_TRUE(StepUntil(game, [&] { return BallCount(game) == 0; }));
    EXPECT_EQ(game->score, 0);
    // The posted key opens the result; with no score the game starts anew.
    game->KeyDown(0, 0, 0);
    EXPECT_EQ(game->gameOver, 0);
    EXPECT_EQ(game->fillQueue.size(), 153u);
}

TEST_F(GameStep, AnEndExplosionOfFewerThanFiveBallsEndsTheGame) {
    for (int extra : {1, 3}) {
        SCOPED_TRACE(extra);
        OGameWindow* game = OpenGame();
        // Balls far left in the bottom row, clear of the shot straight up, which misses at the top.
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < extra; ++i)
            cells.push_back({AIM_BOTTOM_ROW_FIRST + i, 1 + i % 2});
        LayBoard(game, cells, 0, 1);
        ShootUp(game);
        ASSERT_EQ(game->endPhase, 1);
        ASSERT_EQ(game->burstQueue.size(), static_cast<size_t>(extra + 1));
        ASSERT_TRUE(StepUntil(game, [&] { return BallCount(game) == 0; }));
        EXPECT_EQ(game->gameOver, 1);
        // The posted key asks for the result; with no score a new game starts.
        DispatchQueued();
        EXPECT_EQ(game->gameOver, 0);
        EXPECT_EQ(game->fillQueue.size(), 153u);
        game->Destroy();
    }
}

TEST_F(GameStep, ABurstOrADropOfACellWhoseBallIsGoneScoresNothingAndIsSilent) {
    // A cell in both queues: the second to reach it finds it empty. The one sound is the burst's,
    // or that of the dropped ball bursting where its fall ends.
    struct Case {
        const char* what;
        int burstCountdown, dropCountdown, kind, score, sounds;
    };
    const Case cases[] = {
        {"burst, then drop", 0, 5, SCORE_BURST, 10, 1},
        {"drop, then burst", 5, 0, SCORE_DROP, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OGameWindow* game = OpenGame();
        // Every colour stays on the board, so that none leaves the game with a bonus.
        std::vector<std::pair<int, int>> cells;
        for (int slot = 0; slot < AIM_COLORS; ++slot)
            cells.push_back({slot, slot});
        cells.push_back({AIM_COLUMNS + 2, 2});
        LayBoard(game, cells, 0, 1);
        OBall* ball = game->board[AIM_COLUMNS + 2];
        ball->scoreKind = c.kind;
        game->score = 0;
        game->AddScore(SCORE_NONE);
        game->burstQueue = {AIM_COLUMNS + 2};
        game->dropQueue = {AIM_COLUMNS + 2};
        game->burstCountdown = c.burstCountdown;
        game->dropCountdown = c.dropCountdown;
        game->boardBusy = 1;
        const int sounds = SoundsOf(6);
        ASSERT_TRUE(StepUntil(game, [&] { return game->burstQueue.empty() && game->dropQueue.empty(); }, 100));
        Step(game, 60);
        EXPECT_EQ(game->score, c.score);
        EXPECT_EQ(SoundsOf(6) - sounds, c.sounds);
        EXPECT_EQ(game->board[AIM_COLUMNS + 2], nullptr);
        EXPECT_EQ(game->gameOver, 0);
        game->Destroy();
    }
}

TEST_F(GameStep, AShotThatFindsNoFreeCellBurstsAndOverwritesNothing) {
    OGameWindow* game = OpenGame();
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < AIM_CELLS; ++i)
        cells.push_back({i, 1 + (i / AIM_COLUMNS) % 5});
    LayBoard(game, cells, 0, 1);
    std::vector<OBall*> before(game->board, game->board + AIM_CELLS);
    ShootUp(game);
    EXPECT_EQ(game->targetCell, -1);
    for (int i = 0; i < AIM_CELLS; ++i)
        ASSERT_EQ(game->board[i], before[i]) << i;
    EXPECT_EQ(game->cannonBall, nullptr);
    // A miss with the bottom row taken: the game ends with every ball of the board queued.
    EXPECT_EQ(game->endPhase, 1);
    EXPECT_EQ(game->burstQueue.size(), static_cast<size_t>(AIM_CELLS));
}

TEST_F(GameStep, RowShiftIntoTheBottomRowEndsTheGame) {
    OGameWindow* game = OpenGame();
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < AIM_ROWS - 1; ++row)
        cells.push_back({row * 17, 1 + row % 2});
    LayBoard(game, cells, 0, 1);
    game->ScheduleRowDrop(1);
    ASSERT_TRUE(StepUntil(game, [&] { return game->endPhase != 0; }, 50));
    EXPECT_EQ(game->rowDropPending, 0);
    EXPECT_NE(game->board[238], nullptr);   // the ball stays registered in its cell
    EXPECT_EQ(game->board[255], nullptr);
}

TEST_F(GameStep, ClearingTheBoardEndsTheGameWithItsBonus) {
    OGameWindow* game = OpenGame();
    // The group holds up a chain of the five other colours, so that no colour leaves the game
    // when the shot lands: with the group gone, everything left hangs loose.
    LayBoard(game, {{8, 0}, {9, 0}, {26, 1}, {43, 2}, {60, 3}, {77, 4}, {94, 5}}, 0, 0);
    plat::headless::ClearRecords();
    ShootUp(game);
    ASSERT_TRUE(StepUntil(game, [&] { return game->gameOver != 0; }));
    EXPECT_EQ(game->score, 30 + 60000);
    EXPECT_EQ(game->bonusTotal, 60000);
    EXPECT_EQ(SoundsOf(3), 1);
    ASSERT_TRUE(StepUntil(game, [&] { return BallCount(game) == 0; }));
    EXPECT_EQ(game->score, 60030 + 100 + 100 + 100 + 200 + 200);
}

TEST_F(GameStep, RestartDuringAFlightLeavesNoBallOfTheOldGame) {
    OGameWindow* game = OpenGame();
    LayBoard(game, Anchors(17), 0, 1);
    game->KeyDown(plat::VK_LBUTTON, 294, 100);
    Step(game, 3);
    game->Restart();
    EXPECT_EQ(BallCount(game), 0);
    EXPECT_EQ(game->cannonBall, nullptr);
    EXPECT_TRUE(game->wayPoints.empty());
    EXPECT_EQ(game->fillQueue.size(), 153u);
    ASSERT_TRUE(StepUntil(game, [&] { return game->cannonBall != nullptr; }));
    EXPECT_EQ(BallCount(game), 153);
}

TEST_F(GameStep, PausedGameNeitherBurstsNorEndsBehindItsQuestion) {
    OGameWindow* game = OpenGame();
    // A match with two bursts still to come.
    std::vector<std::pair<int, int>> cells = Anchors(5);
    cells.insert(cells.end(), {{8, 0}, {9, 0}});
    LayBoard(game, cells, 0, 1);
    ShootUp(game);
    ASSERT_EQ(game->burstQueue.size(), 2u);
    const int score = game->score;
    game->paused = 1;   // as the close query leaves it while its question is open
    plat::headless::ClearRecords();
    Step(game, 200);
    EXPECT_EQ(game->burstQueue.size(), 2u);
    EXPECT_EQ(game->score, score);
    EXPECT_EQ(SoundsOf(6), 0);
    // The final explosion waits too: no result is asked for behind the question.
    std::vector<std::pair<int, int>> column;
    for (int row = 0; row < AIM_ROWS; ++row)
        column.push_back({row * 17, 1 + row % 2});
    game->paused = 0;
    LayBoard(game, column, 0, 1);
    ShootUp(game);
    ASSERT_EQ(game->endPhase, 1);
    game->paused = 1;
    Step(game, 1000);
    EXPECT_EQ(BallCount(game), 17);
    EXPECT_EQ(game->gameOver, 0);
    game->paused = 0;
    ASSERT_TRUE(StepUntil(game, [&] { return game->gameOver != 0; }));
}

TEST_F(GameStep, PausedGameStandsStill) {
    gSaveGameOn = 0;
    OGameWindow* game = OpenGame();
    game->paused = 1;
    Step(game, 50);
    EXPECT_EQ(BallCount(game), 0);
    game->paused = 0;
    Step(game, 50);
    EXPECT_GT(BallCount(game), 0);
}

} // namespace
