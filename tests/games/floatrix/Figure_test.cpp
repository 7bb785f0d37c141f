/*
 * Exercises the column, deuce and triad figures: how they spawn, turn, move sideways, rise and
 * hand their balls over to the board's cells. A test opens a game through the fixture, clears the
 * board, places obstacles with PutBall and then calls Create, whose result depends on what is
 * already there. FinishAppearing follows Create where the test needs balls that can move at once.
 * Some tests tick the figure alone, while the triad lock test steps the whole game.
 */
#include "FloatrixFixture.h"
#include "games/floatrix/AFloatrixBall.h"

namespace {

using FigureTest = FloatrixTest;

TEST_F(FigureTest, ColumnWaitsOnNoviceAndRotateCyclesColours) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    ASSERT_TRUE(current->Create(game, 0, 0, false, 0, 1, 2));
    // The column's own position is that of its top ball: row 15, column 5. The other two balls lie
    // below it in 165 and 175.
    EXPECT_EQ(game->PointToCell(current->x, current->y), 155);
    FinishAppearing();
    game->KeyDown(game->keyCodes[2], 0, 0);   // ROTATE
    int32_t c0, c1, c2;
    current->GetColors(&c0, &c1, &c2);
    EXPECT_EQ((std::vector<int32_t>{c0, c1, c2}), (std::vector<int32_t>{1, 2, 0}));
    const double y = current->y;
    for (int i = 0; i < 5; ++i)
        current->Tick();
    EXPECT_EQ(current->y, y);   // Novice: ROTATE does not start it
    EXPECT_FALSE(current->rising);
}

TEST_F(FigureTest, ColumnRisesAndLocksUnderThePile) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    PutBall(5, 3);   // row 0, column 5
    ASSERT_TRUE(current->Create(game, 0, 0, false, 0, 1, 2));
    FinishAppearing();
    current->StartRising();
    ASSERT_TRUE(current->rising);
    // The count only bounds the wait. An emptied ball list is the sign that the figure has locked.
    for (int i = 0; i < 400 && !current->balls.empty(); ++i)
        current->Tick();
    ASSERT_TRUE(current->balls.empty());
    EXPECT_EQ(game->matchRequest, 1);
    // Column 5 is filled at row 0, so the three balls stop in rows 1 to 3 with their order kept:
    // colour 0 on top, colour 2 at the bottom.
    for (int32_t cell : {15, 25, 35})
        ASSERT_NE(game->cells[cell], nullptr) << cell;
    EXPECT_EQ(game->cells[15]->color, 0);
    EXPECT_EQ(game->cells[35]->color, 2);
    EXPECT_EQ(game->cells[15]->figureMark, 1);
}

TEST_F(FigureTest, FastMoveSnapsToTheNearestColumnAndRowLine) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    ASSERT_TRUE(current->Create(game, 0, 0, false, 0, 1, 2));
    FinishAppearing();
    // Here x is 435, which is 20 past column 5 at 415 and more than half of the 32 step, so it
    // goes on to column 6 at 447. The y of 338 comes back to the row line at 333, less 0.1.
    current->x = 255 + 32 * 5 + 20;   // past the middle of column 5
    current->y = 13 + 32 * 10 + 5;
    current->FastMove();
    EXPECT_EQ(current->x, 255 + 32 * 6);
    EXPECT_DOUBLE_EQ(current->y, 13 + 32 * 10 - 0.1);
    EXPECT_EQ(current->speed, FIGURE_FAST_SPEED);
    EXPECT_TRUE(current->rising);
}

TEST_F(FigureTest, SidewaysMovesNeedAppearedBallsAndFreeCells) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    ASSERT_TRUE(current->Create(game, 0, 0, false, 0, 1, 2));
    current->MoveLeft();
    EXPECT_FALSE(current->movingLeft);   // still appearing
    FinishAppearing();
    // Cell 164 is row 16, column 4. One blocked ball out of three is enough to refuse the whole
    // move.
    PutBall(164, 4);                     // beside the middle ball
    current->MoveLeft();
    EXPECT_FALSE(current->movingLeft);
    current->MoveRight();
    ASSERT_TRUE(current->movingRight);
    for (int i = 0; i < 20; ++i)
        current->Tick();
    EXPECT_EQ(current->x, 255 + 32 * 6);
    EXPECT_FALSE(current->movingRight);
}

TEST_F(FigureTest, DeuceTurnsWithWallKickAndKeepsItsLowerBallAtTheSpawn) {
    OpenGame(GAME_DEUCE);
    ClearBoard();
    auto* deuce = static_cast<AFloatrixFigureDeuce*>(current.get());
    ASSERT_TRUE(deuce->Create(game, 0, 0, false, 0, 1, -1));
    FinishAppearing();
    const double spawnY = deuce->y;
    std::vector<int32_t> lowest;
    for (int i = 0; i < 4; ++i) {
        deuce->Rotate(1);
        deuce->Place();
        // y grows downwards, so the larger value belongs to the lower ball. Dividing its cell by
        // ten gives the row, and 17 is the bottom one.
        double low = std::max(deuce->balls[0]->y, deuce->balls[1]->y);
        lowest.push_back(game->PointToCell(deuce->x, low) / 10);
    }
    EXPECT_EQ(lowest, (std::vector<int32_t>{17, 17, 17, 17}));
    EXPECT_EQ(deuce->orientation, 0);
    EXPECT_EQ(deuce->y, spawnY);
    // Against the left wall the turn to orientation 1 moves it one column right.
    deuce->x = 255;
    deuce->rising = 1;
    deuce->Rotate(1);
    EXPECT_EQ(deuce->orientation, 1);
    EXPECT_EQ(deuce->x, 255 + 32);
}

TEST_F(FigureTest, BlockedSpawnBurstsTheBallAndFails) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    PutBall(165, 2);
    EXPECT_FALSE(current->Create(game, 0, 0, false, 0, 1, 2));
    // The failed Create has removed the ball in its way, so 165 is empty again and cannot cause
    // the second failure below.
    EXPECT_EQ(game->cells[165], nullptr);
    // Only the cell above the top ball taken also fails.
    current->ReleaseBalls();
    PutBall(145, 2);
    EXPECT_FALSE(current->Create(game, 0, 0, false, 0, 1, 2));
    EXPECT_NE(game->cells[145], nullptr);
}

TEST_F(FigureTest, TriadLocksAgainstThePileAndItsBallsJoinTheBoard) {
    OpenGame(GAME_TRIAD);
    ClearBoard();
    auto* triad = static_cast<AFloatrixFigureTriad*>(current.get());
    for (int32_t cell = 0; cell < 10; ++cell)
        PutBall(cell, 5);
    ASSERT_TRUE(triad->Create(game, 0, 0, false, 0, 1, 2));
    FinishAppearing();
    triad->StartRising();
    ASSERT_TRUE(triad->rising);
    ASSERT_TRUE(StepUntil([&] { return triad->balls.empty(); }));
    // Ten balls of the pile plus three of the figure. BallCount looks only at the cells, so 13
    // shows that the figure's balls were handed over.
    EXPECT_EQ(BallCount(), 13);
    // They fly to cells half a row above where they stopped, below the pile.
    ASSERT_TRUE(StepUntil([&] {
        for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
            if (game->cells[i] && game->cells[i]->motion != MOTION_IDLE && game->cells[i]->motion != MOTION_ROLLING)
                return false;
        return true;
    }));
    for (int32_t i = 10; i < 30; ++i) {
        if (game->cells[i]) {
            EXPECT_EQ(game->cells[i]->figureMark, 1) << i;
        }
    }
}

TEST_F(FigureTest, TriadBlockedSpawnPutsItsBallsOnTheBoard) {
    OpenGame(GAME_TRIAD);
    ClearBoard();
    PutBall(165, 0);
    auto* triad = static_cast<AFloatrixFigureTriad*>(current.get());
    EXPECT_FALSE(triad->Create(game, 0, 0, false, 1, 2, 3));
    EXPECT_TRUE(triad->blocked);
    EXPECT_TRUE(triad->balls.empty());
    for (int32_t cell : {164, 165, 174})
        ASSERT_NE(game->cells[cell], nullptr);
    // The slot 0 ball put here earlier has been replaced by the second of the colours 1, 2, 3
    // given to Create.
    EXPECT_EQ(game->cells[165]->color, 2);
}

TEST_F(FigureTest, TriadRotateMovesEveryBallClockwise) {
    OpenGame(GAME_TRIAD);
    ClearBoard();
    ASSERT_TRUE(current->Create(game, 0, 0, false, 0, 1, 2));
    // The pointer follows one ball through the turns, because Rotate also reorders the list: after
    // the second turn the same object is at index 1.
    AFloatrixBall* first = current->balls[0];
    current->Rotate(1);
    EXPECT_EQ(first->x, current->x + 16);   // pointing up, the first ball on top
    current->Rotate(1);
    EXPECT_EQ(current->balls[1], first);
    EXPECT_EQ(first->x, current->x + 32);
}

} // namespace
