/*
 * Converts between pixels and the cells of a board whose odd rows sit 16 pixels further right, and
 * finds the cells that touch a given one. IsFree turns its point into a cell with PointToCell,
 * steps on with NeighborCell and looks for a ball there. FloodFill works on columns and rows
 * instead, and its offsets must agree with those of NeighborCell.
 */
#include "games/floatrix/AGameFloatrixTriad.h"

#include "games/floatrix/AFloatrixBall.h"

namespace {
constexpr int32_t kHexLeft = 239;
constexpr int32_t kHexRight = 561;
constexpr int32_t kBoardTop = 13;
constexpr int32_t kCell = 32;
constexpr int32_t kHalf = 16;

bool OddRow(int32_t row) { return row % 2 != 0; }
} // namespace

// Truncates to 32-pixel cells: (300, 50) lies in row 1, so x goes back to 284, which is column 1
// and cell 11.
int32_t AGameFloatrixTriad::PointToCell(double x, double y) {
    int32_t row = static_cast<int32_t>(y - kBoardTop) / kCell;
    if (OddRow(row)) {
        x -= kHalf;
        if (x < kHexLeft)
            x = kHexLeft;
    }
    int32_t column = static_cast<int32_t>(x - kHexLeft) / kCell;
    // The right edge, 561, would give column 10, which is the next row's first cell.
    if (column > 9)
        column = 9;
    return column + row * FLOATRIX_COLUMNS;
}

Point AGameFloatrixTriad::CellToPoint(int32_t cell) {
    int32_t column = cell % FLOATRIX_COLUMNS, row = cell / FLOATRIX_COLUMNS;
    return Point{static_cast<double>(kHexLeft + kCell * column + (OddRow(row) ? kHalf : 0)),
                 static_cast<double>(kBoardTop + kCell * row)};
}

int32_t AGameFloatrixTriad::SnapX(int32_t x) {
    // Rounds down by half cells, because odd rows start at 255: 270 becomes 255.
    return kHexLeft + ((x - kHexLeft) / kHalf) * kHalf;
}

int32_t AGameFloatrixTriad::SnapY(int32_t y) {
    return kBoardTop + ((y - kBoardTop) / kHalf) * kHalf;
}

int32_t AGameFloatrixTriad::BoardTop() { return kBoardTop; }
int32_t AGameFloatrixTriad::BoardLeft() { return kHexLeft; }
int32_t AGameFloatrixTriad::BoardRight() { return kHexRight; }

int32_t AGameFloatrixTriad::NeighborCell(int32_t cell, int32_t direction) {
    const int32_t column = cell % FLOATRIX_COLUMNS;
    const bool odd = OddRow(cell / FLOATRIX_COLUMNS);
    const bool first = column == 0, last = column == 9;
    // The shifted neighbours of an edge cell would wrap into the next row: there is none.
    switch (direction) {
    // Straight up by one row is the upper right of an even row but the upper left of an odd one,
    // hence the extra column: 11 leads to 2.
    case FD_HEX_UP_RIGHT:
        return odd ? (last ? -1 : cell - 9) : cell - 10;
    case FD_HEX_RIGHT:
        return last ? -1 : cell + 1;
    case FD_HEX_DOWN_RIGHT:
        return odd ? (last ? -1 : cell + 11) : cell + 10;
    case FD_HEX_DOWN_LEFT:
        return odd ? cell + 10 : (first ? -1 : cell + 9);
    case FD_HEX_LEFT:
        return first ? -1 : cell - 1;
    case FD_HEX_UP_LEFT:
        return odd ? cell - 10 : (first ? -1 : cell - 11);
    case FD_HEX_UP_TWO:
        return cell - 20;
    default:
        return 0;   // lets FD_SELF pass the range test of IsFree
    }
}

bool AGameFloatrixTriad::IsFree(double x, double y, int32_t direction) {
    const int32_t i = PointToCell(x, y);
    const int32_t j = NeighborCell(i, direction);
    // Steps off the top or bottom fall outside the range; those off a side come as -1.
    if (j < 0 || j >= FLOATRIX_BOARD_CELLS)
        return false;
    if (direction == FD_SELF)
        return i >= 0 && BallAt(i) == nullptr;
    if (direction >= FD_HEX_UP_RIGHT && direction <= FD_HEX_UP_TWO)
        return BallAt(j) == nullptr;
    return false;
}

void AGameFloatrixTriad::FloodFill(int32_t column, int32_t row, int32_t colour) {
    // The recursion ends only where TakeIntoGroup refuses a cell.
    if (!TakeIntoGroup(column, row, colour))
        return;
    FloodFill(column + 1, row, colour);
    FloodFill(column - 1, row, colour);
    FloodFill(column, row + 1, colour);
    FloodFill(column, row - 1, colour);
    const int32_t side = OddRow(row) ? column + 1 : column - 1;
    FloodFill(side, row - 1, colour);
    FloodFill(side, row + 1, colour);
}
