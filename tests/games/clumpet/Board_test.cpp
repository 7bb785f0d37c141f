#include <gtest/gtest.h>
#include "ClumpetFixture.h"
#include "games/clumpet/AClumpetBall.h"
#include "games/clumpet/AGameClumpetBubbles.h"
#include "games/clumpet/AGameClumpetHexagons.h"

namespace {

class Board : public ClumpetTest {
protected:
    void SetUp() override {
        ClumpetTest::SetUp();
        squares = OpenEmpty<AGameClumpet>(GAME_SQUARES);
        hexagons = OpenEmpty<AGameClumpetHexagons>(GAME_HEXAGONS);
        bubbles = OpenEmpty<AGameClumpetBubbles>(GAME_BUBBLES);
    }
    AGameClumpet* squares = nullptr;
    AGameClumpet* hexagons = nullptr;
    AGameClumpet* bubbles = nullptr;
};

TEST_F(Board, EdgesColoursAndCellPositions) {
    struct Case { AGameClumpet* game; int top, left, bottom, right, colours; int cell; double px, py; };
    const Case cases[] = {
        {squares, 13, 29, 556, 567, 5, 0, 29, 13},
        {squares, 13, 29, 556, 567, 5, 288, 29 + 512, 13 + 512},
        {hexagons, 13, 29, 572, 567, 6, 1, 61, 29},          // odd column 16 lower
        {hexagons, 13, 29, 572, 567, 6, 2, 93, 13},
        {bubbles, 13, 13, 556, 567, 6, 17, 29, 45},          // odd row 16 to the right
        {bubbles, 13, 13, 556, 567, 6, 34, 13, 77},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.game->BoardTop(), c.top);
        EXPECT_EQ(c.game->BoardLeft(), c.left);
        EXPECT_EQ(c.game->BoardBottom(), c.bottom);
        EXPECT_EQ(c.game->BoardRight(), c.right);
        EXPECT_EQ(c.game->ColourCount(), c.colours);
        Point p = c.game->CellToPixel(c.cell);
        EXPECT_EQ(p.x, c.px) << c.cell;
        EXPECT_EQ(p.y, c.py) << c.cell;
        EXPECT_EQ(c.game->PixelToCell(p.x + 5, p.y + 5), c.cell);
    }
}

TEST_F(Board, PointsAtTheOffsetEdgesMapToTheirCells) {
    // Hexagons: the upper 16 pixels of an odd column belong to its row 0.
    EXPECT_EQ(hexagons->PixelToCell(61 + 3, 14), 1);
    EXPECT_EQ(hexagons->PixelToCell(61 + 3, 13 + 16 + 32), 17 + 1);
    // Bubbles: the left 16 pixels of an odd row belong to column 0, and right of an even row's
    // last cell is still column 16.
    EXPECT_EQ(bubbles->PixelToCell(14, 13 + 32 + 2), 17);
    EXPECT_EQ(bubbles->PixelToCell(566, 14), 16);
    EXPECT_EQ(squares->SnapRowY(100, 13 + 32 + 20), 45);
    EXPECT_EQ(hexagons->SnapRowY(61 + 4, 13 + 16 + 32 + 20), 61);   // odd column: offset rows
    EXPECT_EQ(hexagons->SnapRowY(29 + 4, 13 + 32 + 20), 45);
}

TEST_F(Board, BubblesNeighboursAndFreeCells) {
    EXPECT_EQ(bubbles->NeighbourCell(40, CLUMPET_DIR_UP_RIGHT), 23);        // even row: c - 17
    EXPECT_EQ(bubbles->NeighbourCell(20, CLUMPET_DIR_UP_RIGHT), 4);         // odd row: c - 16
    EXPECT_EQ(bubbles->NeighbourCell(33, CLUMPET_DIR_UP_RIGHT), -1);        // odd row, column 16
    EXPECT_EQ(bubbles->NeighbourCell(34, CLUMPET_DIR_UP_LEFT), -1);         // even row, column 0
    EXPECT_EQ(bubbles->NeighbourCell(40, CLUMPET_DIR_UP_LEFT), 22);
    EXPECT_EQ(bubbles->NeighbourCell(20, CLUMPET_DIR_UP_LEFT), 3);
    EXPECT_EQ(bubbles->NeighbourCell(40, CLUMPET_DIR_UP_TWO), 6);
    EXPECT_EQ(squares->NeighbourCell(40, CLUMPET_DIR_UP_TWO), -1);
    // Two rows up of rows 0 and 1 is off the board, never free.
    Point row1 = bubbles->CellToPixel(20);
    EXPECT_FALSE(bubbles->IsCellFree(row1.x, row1.y, CLUMPET_DIR_UP_TWO));
    EXPECT_TRUE(bubbles->IsCellFree(row1.x, row1.y, CLUMPET_DIR_UP_RIGHT));
    Put(bubbles, 4, 0);
    EXPECT_FALSE(bubbles->IsCellFree(row1.x, row1.y, CLUMPET_DIR_UP_RIGHT));
    // Squares: row 0 has nothing above it.
    EXPECT_FALSE(squares->IsCellFree(29, 13, CLUMPET_DIR_UP));
    EXPECT_TRUE(squares->IsCellFree(29, 45, CLUMPET_DIR_UP));
}

TEST_F(Board, FlockSizesByColoursLeft) {
    const int squaresSizes[] = {0, 259, 230, 206, 115, 57, 0};
    const int otherSizes[] = {0, 259, 259, 230, 206, 115, 57};
    for (int left = 0; left <= 6; ++left) {
        squares->colorsLeft = hexagons->colorsLeft = bubbles->colorsLeft = left;
        EXPECT_EQ(squares->FlockSize(), squaresSizes[left]) << left;
        EXPECT_EQ(hexagons->FlockSize(), otherSizes[left]) << left;
        EXPECT_EQ(bubbles->FlockSize(), otherSizes[left]) << left;
    }
}

TEST_F(Board, GroupsFollowEachBoardsNeighbours) {
    // The same picture on every board: a diagonal pair and a vertical pair.
    const std::vector<std::string> rows = {
        "0.0",
        ".0.",
        "...",
    };
    PutRows(squares, rows);
    PutRows(hexagons, rows);
    PutRows(bubbles, rows);
    // Squares never connect diagonally.
    EXPECT_EQ(GroupAt(squares, 18), (std::vector<int32_t>{18}));
    // Hexagons: the odd column 1 sits lower, so (1, 1) touches the rows 1 and 2 beside it.
    EXPECT_EQ(GroupAt(hexagons, 18), (std::vector<int32_t>{18}));
    // Bubbles: row 1 is odd and sits to the right, so (1, 1) touches (2, 0) and (1, 0).
    EXPECT_EQ(GroupAt(bubbles, 18), (std::vector<int32_t>{2, 18}));
    // Hexagons: an even column reaches its upper diagonals, not its lower ones.
    Put(hexagons, 3 * 17 + 4, 1);
    Put(hexagons, 2 * 17 + 3, 1);
    Put(hexagons, 2 * 17 + 5, 1);
    Put(hexagons, 4 * 17 + 3, 1);
    EXPECT_EQ(GroupAt(hexagons, 3 * 17 + 4), (std::vector<int32_t>{2 * 17 + 3, 2 * 17 + 5, 3 * 17 + 4}));
}

TEST_F(Board, SquaresGroupIsTheFourConnectedRegion) {
    PutRows(squares, {
        "00100",
        "01100",
        "00010",
        "22200",
    });
    EXPECT_EQ(GroupAt(squares, 0), (std::vector<int32_t>{0, 1, 17, 34, 35, 36}));
    EXPECT_EQ(GroupAt(squares, 2), (std::vector<int32_t>{2, 18, 19}));
    EXPECT_EQ(GroupAt(squares, 3), (std::vector<int32_t>{3, 4, 20, 21, 38, 54, 55}));
}

} // namespace
