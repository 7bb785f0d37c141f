// The square board of "Column" and "DEUCE": 10 columns by 18 rows of 32-pixel cells, from (255, 13).
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AGameFloatrix.h"

namespace {
constexpr int32_t kSquareLeft = 255;
constexpr int32_t kSquareRight = 577;
constexpr int32_t kBoardTop = 13;
constexpr int32_t kCell = 32;
} // namespace

// The limit is the array's 400 entries, not the board's 180 cells, so a neighbour just below the
// board, such as 179 + 10 = 189, reads as an empty cell.
AFloatrixBall* AGameFloatrix::BallAt(int32_t cell) const {
    if (cell < 0 || cell >= FLOATRIX_CELL_SLOTS)
        return nullptr;
    return cells[cell];
}

// Point (300, 80) gives column 45 / 32 = 1 and row 67 / 32 = 2, so cell 21. The division rounds
// toward zero and nothing is clamped: a y of 32 px or more above the board gives a negative row.
int32_t AGameFloatrix::PointToCell(double x, double y) {
    int32_t column = static_cast<int32_t>(x - kSquareLeft) / kCell;
    int32_t row = static_cast<int32_t>(y - kBoardTop) / kCell;
    return column + row * FLOATRIX_COLUMNS;
}

// Returns the top left corner of the cell, so cell 21 gives (287, 77).
Point AGameFloatrix::CellToPoint(int32_t cell) {
    int32_t column = cell % FLOATRIX_COLUMNS, row = cell / FLOATRIX_COLUMNS;
    return Point{static_cast<double>(kSquareLeft + kCell * column),
                 static_cast<double>(kBoardTop + kCell * row)};
}

int32_t AGameFloatrix::SnapX(int32_t x) {
    return kSquareLeft + ((x - kSquareLeft) / kCell) * kCell;
}

int32_t AGameFloatrix::SnapY(int32_t y) {
    return kBoardTop + ((y - kBoardTop) / kCell) * kCell;
}

int32_t AGameFloatrix::BoardTop() { return kBoardTop; }
int32_t AGameFloatrix::BoardLeft() { return kSquareLeft; }
int32_t AGameFloatrix::BoardRight() { return kSquareRight; }
// The constant -1 is also how IsHexBoard recognises the square board.
int32_t AGameFloatrix::NeighborCell(int32_t, int32_t) { return -1; }

// Works on cell numbers, where one row is 10: from cell 35, up-left tests 24 and down-right tests
// 46.
bool AGameFloatrix::IsFree(double x, double y, int32_t direction) {
    const int32_t i = PointToCell(x, y);
    // A target that lies above the board is a wall; below it the cells stay empty.
    auto emptyAt = [this](int32_t cell) { return cell >= 0 && BallAt(cell) == nullptr; };
    switch (direction) {
    case FD_SELF:
        return emptyAt(i);
    case FD_UP:
        return emptyAt(i - 10);
    case FD_UP_LEFT:
        return emptyAt(i - 11);
    case FD_UP_RIGHT:
        return emptyAt(i - 9);
    case FD_DOWN:
        return emptyAt(i + 10);
    case FD_DOWN_LEFT:
        return emptyAt(i + 9);
    case FD_DOWN_RIGHT:
        return emptyAt(i + 11);
    case FD_LEFT:
        // A moving ball that is not row-aligned overlaps its row and the one below.
        if (i % FLOATRIX_COLUMNS == 0 || !emptyAt(i - 1))
            return false;
        // In the bottom row there is no cell below to test: from cell 171 the sum is 180, already
        // past the board.
        return i + 9 >= FLOATRIX_BOARD_CELLS || emptyAt(i + 9);
    case FD_RIGHT:
        if (i % FLOATRIX_COLUMNS == 9 || !emptyAt(i + 1))
            return false;
        return i + 11 >= FLOATRIX_BOARD_CELLS || emptyAt(i + 11);
    default:
        return false;
    }
}

// Takes a ball at most once, since the visited mark turns it away the second time; that is what
// ends the recursion in FloodFill. FindMatches clears the marks after its search.
bool AGameFloatrix::TakeIntoGroup(int32_t column, int32_t row, int32_t colour) {
    if (column < 0 || column >= FLOATRIX_COLUMNS || row < 0 || row >= FLOATRIX_ROWS)
        return false;
    const int32_t cell = column + row * FLOATRIX_COLUMNS;
    AFloatrixBall* ball = cells[cell];
    if (ball == nullptr || ball->visited || ball->color != colour)
        return false;
    ball->visited = 1;
    // A group's cells stand together at the end of the queue, so FindMatches can drop a small
    // group by cutting off groupCount entries.
    removalQueue.push_back(cell);
    ++groupCount;
    return true;
}

// Spreads over the four side neighbours, not the diagonals. The edges need no test here because
// TakeIntoGroup refuses places off the board.
void AGameFloatrix::FloodFill(int32_t column, int32_t row, int32_t colour) {
    if (!TakeIntoGroup(column, row, colour))
        return;
    FloodFill(column + 1, row, colour);
    FloodFill(column - 1, row, colour);
    FloodFill(column, row + 1, colour);
    FloodFill(column, row - 1, colour);
}
