#include "FloatrixFixture.h"
#include "games/floatrix/AFloatrixBall.h"

namespace {

using BoardTest = FloatrixTest;

TEST_F(BoardTest, SquareCellsAndPointsWithoutClamping) {
    OpenGame(GAME_COLUMN);
    struct Case { double x, y; int32_t cell; };
    for (const Case& c : {Case{255, 13, 0}, Case{543, 557, 179}, Case{254.5, 13, 0}, Case{575, 557, 180},
                          Case{300, 50, 11}}) {
        EXPECT_EQ(game->PointToCell(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
    Point p = game->CellToPoint(179);
    EXPECT_EQ(p.x, 543);
    EXPECT_EQ(p.y, 557);
    EXPECT_EQ(game->SnapX(286), 255);
    EXPECT_EQ(game->SnapX(240), 255);   // a value just left of the edge snaps to the edge
    EXPECT_EQ(game->SnapY(60), 45);
    EXPECT_EQ(game->NeighborCell(55, FD_HEX_RIGHT), -1);
}

TEST_F(BoardTest, SquareFreeTests) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    Point bottom = game->CellToPoint(175);
    // In the bottom row FD_LEFT tests only the cell to the left.
    EXPECT_TRUE(game->IsFree(bottom.x, bottom.y, FD_LEFT));
    PutBall(174, 0);
    EXPECT_FALSE(game->IsFree(bottom.x, bottom.y, FD_LEFT));
    // Above the bottom row the cell below the left one counts too.
    Point above = game->CellToPoint(165);
    EXPECT_FALSE(game->IsFree(above.x, above.y, FD_LEFT));
    EXPECT_TRUE(game->IsFree(above.x, above.y, FD_RIGHT));
    // Walls: row 0 has nothing above, column 0 nothing to its left.
    Point top = game->CellToPoint(3);
    EXPECT_FALSE(game->IsFree(top.x, top.y, FD_UP));
    Point left = game->CellToPoint(40);
    EXPECT_FALSE(game->IsFree(left.x, left.y, FD_LEFT));
    Point right = game->CellToPoint(49);
    EXPECT_FALSE(game->IsFree(right.x, right.y, FD_RIGHT));
    EXPECT_TRUE(game->IsFree(right.x, right.y, FD_UP));
    EXPECT_FALSE(game->IsFree(right.x, right.y, FD_HEX_UP_LEFT));   // not a square code
    // Far outside the array nothing is read out of bounds.
    EXPECT_FALSE(game->IsFree(-5000, -5000, FD_SELF));
    EXPECT_TRUE(game->IsFree(5000, 5000, FD_SELF));
}

TEST_F(BoardTest, HexagonalPointsAndNeighbours) {
    OpenGame(GAME_TRIAD);
    Point p = game->CellToPoint(10);
    EXPECT_EQ(p.x, 255);
    EXPECT_EQ(p.y, 45);
    EXPECT_EQ(game->PointToCell(250, 50), 10);
    EXPECT_EQ(game->PointToCell(600, 20), 9);
    EXPECT_EQ(game->SnapX(262), 255);
    struct Case { int32_t cell, direction, neighbour; };
    for (const Case& c : {Case{19, FD_HEX_RIGHT, -1}, Case{10, FD_HEX_UP_LEFT, 0}, Case{10, FD_HEX_UP_RIGHT, 1},
                          Case{20, FD_HEX_UP_LEFT, -1}, Case{21, FD_HEX_UP_LEFT, 10}, Case{21, FD_HEX_UP_RIGHT, 11},
                          Case{11, FD_HEX_DOWN_LEFT, 21}, Case{11, FD_HEX_DOWN_RIGHT, 22},
                          Case{22, FD_HEX_DOWN_LEFT, 31}, Case{40, FD_HEX_UP_TWO, 20}, Case{40, FD_SELF, 0}}) {
        EXPECT_EQ(game->NeighborCell(c.cell, c.direction), c.neighbour) << c.cell << " " << c.direction;
    }
    ClearBoard();
    Point row0 = game->CellToPoint(4);
    EXPECT_FALSE(game->IsFree(row0.x, row0.y, FD_HEX_UP_RIGHT));
    EXPECT_FALSE(game->IsFree(row0.x, row0.y, FD_HEX_UP_LEFT));
    Point cell = game->CellToPoint(24);
    EXPECT_TRUE(game->IsFree(cell.x, cell.y, FD_HEX_UP_RIGHT));
    PutBall(14, 0);
    EXPECT_FALSE(game->IsFree(cell.x, cell.y, FD_HEX_UP_RIGHT));
    EXPECT_FALSE(game->IsFree(cell.x, cell.y, FD_UP));   // not a hexagonal code
}

TEST_F(BoardTest, FloodFillCollectsOneColourGroupInCallOrder) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    for (int32_t cell : {50, 51, 61, 52})
        PutBall(cell, 2);
    PutBall(60, 3);
    game->groupCount = 0;
    game->FloodFill(0, 5, game->colorSlots[2]->color);
    EXPECT_EQ(game->groupCount, 4);
    EXPECT_EQ(std::vector<int32_t>(game->removalQueue.begin(), game->removalQueue.end()),
              (std::vector<int32_t>{50, 51, 52, 61}));
    // A diagonal touches only on the hexagonal board.
    game->removalQueue.clear();
    ClearBoard();
    PutBall(70, 1);
    PutBall(81, 1);
    game->groupCount = 0;
    game->FloodFill(0, 7, game->colorSlots[1]->color);
    EXPECT_EQ(game->groupCount, 1);
}

TEST_F(BoardTest, HexagonalFloodFillReachesSixNeighbours) {
    OpenGame(GAME_TRIAD);
    ClearBoard();
    // Cell 33 sits in an odd row: its diagonal neighbours are 23, 24, 43 and 44.
    for (int32_t cell : {33, 23, 24, 43, 44, 32, 34})
        PutBall(cell, 4);
    PutBall(22, 4);   // not a neighbour of any of them but 23
    game->groupCount = 0;
    game->FloodFill(3, 3, game->colorSlots[4]->color);
    EXPECT_EQ(game->groupCount, 8);
    // Two members only are collected as two; the caller discards them.
    ClearBoard();
    game->removalQueue.clear();
    PutBall(100, 5);
    PutBall(101, 5);
    game->groupCount = 0;
    game->FloodFill(0, 10, game->colorSlots[5]->color);
    EXPECT_EQ(game->groupCount, 2);
}

} // namespace
