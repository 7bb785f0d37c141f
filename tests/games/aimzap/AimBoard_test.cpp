// The honeycomb board and the planning of shots, on boards of loose balls (no window).
#include <cmath>
#include <deque>
#include <vector>
#include <gtest/gtest.h>
#include "games/aimzap/AimBoard.h"
#include "games/aimzap/OBall.h"

namespace {

class Board : public ::testing::Test {
protected:
    void TearDown() override {
        for (OBall*& ball : board)
            if (ball != nullptr)
                ball->Release();
    }
    void Put(int cell, int color) {
        auto* ball = new OBall();
        ball->color = color;
        board[cell] = ball;
    }
    void ClearMarks() {
        for (OBall* ball : board)
            if (ball != nullptr)
                ball->marked = 0;
    }
    int Plan(double tx, double ty, double sx = AIM_CANNON_X + 16, double sy = AIM_CANNON_Y + 16) {
        way.clear();
        return PlanTrajectory(board, tx, ty, sx, sy, 0, way);
    }

    OBall* board[AIM_BOARD_SIZE] = {};
    std::deque<Point> way;
};

TEST_F(Board, CellsLieOnAHoneycombWithOddRowsShiftedHalfABall) {
    EXPECT_EQ(AIM_CANNON_X, 278);
    struct { int index; double x, y; } cases[] = {
        {0, 13, 13}, {16, 525, 13}, {17, 29, 45}, {33, 541, 45}, {255, 29, 493}, {271, 541, 493},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellX(c.index), c.x) << c.index;
        EXPECT_EQ(CellY(c.index), c.y) << c.index;
    }
}

TEST_F(Board, NeighboursInFloodFillOrder) {
    struct { int column, row; int expected[6]; } cases[] = {
        // Even row: the diagonals lie one column left.
        {5, 2, {CellIndex(6, 2), CellIndex(4, 2), CellIndex(5, 3), CellIndex(5, 1), CellIndex(4, 1), CellIndex(4, 3)}},
        // Odd row: one column right.
        {5, 3, {CellIndex(6, 3), CellIndex(4, 3), CellIndex(5, 4), CellIndex(5, 2), CellIndex(6, 2), CellIndex(6, 4)}},
        // Corners lose what lies outside.
        {0, 0, {1, -1, 17, -1, -1, -1}},
        {16, 15, {-1, 270, -1, 254, -1, -1}},
        {16, 1, {-1, 32, 50, 16, -1, -1}},
    };
    for (const auto& c : cases) {
        int out[6];
        Neighbours(CellIndex(c.column, c.row), out);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(out[k], c.expected[k]) << c.column << "," << c.row << " neighbour " << k;
    }
}

TEST_F(Board, FloodFillQueuesOneColourDepthFirstAndAnyColourFromTheTop) {
    // Colour 2 at 8, 9 and 25 (25 touches both); colour 1 at 26 beside them; 200 stands alone.
    Put(8, 2);
    Put(9, 2);
    Put(25, 2);
    Put(26, 1);
    Put(200, 2);
    std::deque<int> queue;
    EXPECT_EQ(FloodFill(board, 25 % 17, 25 / 17, 2, &queue), 3);
    EXPECT_EQ(queue, (std::deque<int>{25, 8, 9}));
    EXPECT_FALSE(board[26]->marked);
    // Marks stay until the caller clears them: a second fill finds nothing.
    EXPECT_EQ(FloodFill(board, 8, 0, 2, &queue), 0);
    ClearMarks();
    int fromTop = 0;
    for (int column = 0; column < AIM_COLUMNS; ++column)
        fromTop += FloodFill(board, column, 0, -1, nullptr);
    EXPECT_EQ(fromTop, 4);
    EXPECT_FALSE(board[200]->marked);
}

TEST_F(Board, NearestFreeCell) {
    EXPECT_EQ(NearestFreeCell(board, 13, 13), 0);
    // Equally far from cells 0 and 1: the lower index wins.
    EXPECT_EQ(NearestFreeCell(board, 29, 13), 0);
    Put(0, 0);
    EXPECT_EQ(NearestFreeCell(board, 13, 13), 1);
    for (int i = 1; i < AIM_CELLS; ++i)
        Put(i, 0);
    EXPECT_EQ(NearestFreeCell(board, 300, 300), -1);   // a full board has none
}

TEST_F(Board, AShotOnAFullBoardEndsAtItsContactPoint) {
    for (int i = 0; i < AIM_CELLS; ++i)
        Put(i, i % 6);
    EXPECT_EQ(Plan(294, 100), -1);
    ASSERT_EQ(way.size(), 1u);
    // The contact with the bottom row, not the position of some cell taken already.
    bool onACell = false;
    for (int i = 0; i < AIM_CELLS; ++i)
        onACell = onACell || (way.back().x == CellX(i) && way.back().y == CellY(i));
    EXPECT_FALSE(onACell) << way.back().x << "," << way.back().y;
    EXPECT_GT(way.back().y, CellY(AIM_BOTTOM_ROW_FIRST));
}

TEST_F(Board, StraightUpShotStopsAtTheTopOrAtABallWithin22Pixels) {
    EXPECT_EQ(Plan(294, 100), 8);
    ASSERT_EQ(way.size(), 2u);
    EXPECT_EQ(way[0].x, 278);
    EXPECT_EQ(way[0].y, 13);
    EXPECT_EQ(way[1].x, CellX(8));

    Put(8, 0);   // centre (285, 29): 9 px beside the line x = 294
    EXPECT_EQ(Plan(294, 100), 25);
    ASSERT_EQ(way.size(), 2u);
    // The centres touch 32 px apart: sqrt(32^2 - 9^2) below the foot (294, 29).
    EXPECT_EQ(way[0].x, 294 - 16);
    EXPECT_EQ(way[0].y, std::trunc(29 + std::sqrt(1024.0 - 81)) - 16);

    struct { double lineX; bool touches; } cases[] = {{285 + 22, true}, {285 + 23, false}, {285 - 22, true}, {285 - 23, false}};
    for (const auto& c : cases) {
        Plan(c.lineX, 100, c.lineX, 542);
        EXPECT_EQ(way[0].y != 13, c.touches) << c.lineX;
    }
}

TEST_F(Board, WallBouncesAlternateUntilTheTop) {
    struct { double tx, ty; size_t bounces; double firstWallY; } cases[] = {
        {14, 300, 1, 312},   // the left wall at y 312.96, truncated
        {574, 300, 1, 311},  // (561 - 294) * 242 / 280 = 230.8 above 542
        {20, 480, 4, 482},   // a flat shot crosses the field four times
    };
    for (const auto& c : cases) {
        Plan(c.tx, c.ty);
        ASSERT_EQ(way.size(), c.bounces + 2) << c.tx;
        double wallX = c.tx < 294 ? AIM_BOARD_LEFT : AIM_WALL_RIGHT - 16;
        EXPECT_EQ(way[0].y, c.firstWallY - 16) << c.tx;
        for (size_t k = 0; k < c.bounces; ++k) {
            EXPECT_EQ(way[k].x, wallX) << c.tx << " bounce " << k;
            wallX = wallX == AIM_BOARD_LEFT ? AIM_WALL_RIGHT - 16 : AIM_BOARD_LEFT;
            if (k > 0) {
                EXPECT_LT(way[k].y, way[k - 1].y);
            }
        }
        EXPECT_EQ(way[c.bounces].y, AIM_BOARD_TOP) << c.tx;
        EXPECT_LT(CellY(Plan(c.tx, c.ty)), AIM_BOARD_TOP + 32);
    }
}

TEST_F(Board, FlatShotBouncesOffTheWallJustBelowTheField) {
    // From the cannon's centre (294, 542), a click at (14, 499) meets the left wall at y 501: the
    // ball must bounce there, not fly on through the wall.
    const int target = Plan(14, 499);
    ASSERT_GE(way.size(), 3u);
    EXPECT_EQ(way[0].x, AIM_BOARD_LEFT);
    for (const Point& p : way) {
        EXPECT_GE(p.x, AIM_BOARD_LEFT);
        EXPECT_LE(p.x, AIM_WALL_RIGHT - 16);
    }
    EXPECT_EQ(way.back().x, CellX(target));
}

TEST_F(Board, DegenerateShotsStayOnTheBoard) {
    const double nan = std::nan("");
    struct { double tx, ty, sx, sy; } cases[] = {
        {nan, 100, 294, 542}, {294, nan, 294, 542}, {INFINITY, 100, 294, 542}, {294, 542, 294, 542},
    };
    for (const auto& c : cases) {
        const int target = Plan(c.tx, c.ty, c.sx, c.sy);
        EXPECT_GE(target, 0);
        EXPECT_LT(target, AIM_CELLS);
        ASSERT_FALSE(way.empty());
        EXPECT_TRUE(std::isfinite(way.back().x) && std::isfinite(way.back().y));
    }
}

TEST_F(Board, VelocityTowardAndApproachSpeed) {
    struct { int bx, by; double vx, vy; } cases[] = {{100, 50, 0, -15}, {130, 60, 9, -12}, {100, 100, 0, 0}, {70, 100, -15, 0}};
    for (const auto& c : cases) {
        double vx = 1, vy = 1;
        VelocityToward(100, 100, c.bx, c.by, 15, vx, vy);
        EXPECT_NEAR(vx, c.vx, 1e-9) << c.bx << "," << c.by;
        EXPECT_NEAR(vy, c.vy, 1e-9) << c.bx << "," << c.by;
    }
    EXPECT_DOUBLE_EQ(ApproachSpeed(0), 7.5);
    EXPECT_DOUBLE_EQ(ApproachSpeed(2304), 10.0);
}

} // namespace
