/*
 * Replaces the square grid's geometry with rows staggered by half a cell. CellToPixel and
 * PixelToCell convert under that shift, and FloodFill adds two diagonals to the base class's four
 * straight neighbours. For a climbing ball, IsCellFree asks NeighbourCell for the target before it
 * looks into the board. The conversions and both neighbour rules must agree on the row's parity.
 */
#include "games/clumpet/AGameClumpetBubbles.h"

#include "shell/SharedTables.h"

namespace {
constexpr int32_t kCell = 32;
constexpr int32_t kOffset = 16;   // an odd row sits this much to the right
constexpr int32_t kLastColumn = CLUMPET_BOARD_COLUMNS - 1;
}

void AGameClumpetBubbles::Decorate() {
    PlaceDecoration({{gMainWndClips, MAINWND_PANEL, 580, 0, 1},
                     {gMainWndClips, MAINWND_TOP_LEFT, 0, 0, 1},
                     {gMainWndClips, MAINWND_TOP, 24, 0, 2},
                     {gMainWndClips, MAINWND_TOP_RIGHT, 562, 0, 1},
                     {gWndFloatrixClips, WNDFLOATRIX_RIGHT, 576, 24, 2},
                     {gWndFloatrixClips, WNDFLOATRIX_LEFT, 1, 24, 2},
                     {gClpClips, CLP_BUBBLES_FOOT, 0, 547, 0}});   // the board foot
}

void AGameClumpetBubbles::FloodFill(int32_t column, int32_t row, int32_t colour) {
    if (!FloodFillStraight(column, row, colour))
        return;
    // Seen from an odd row, the same column above and below lies 16 pixels to the left, so the
    // missing pair is at column + 1; from an even row it is at column - 1.
    if (row % 2 != 0) {
        FloodFill(column + 1, row - 1, colour);
        FloodFill(column + 1, row + 1, colour);
    } else {
        FloodFill(column - 1, row - 1, colour);
        FloodFill(column - 1, row + 1, colour);
    }
}

Point AGameClumpetBubbles::CellToPixel(int32_t cell) {
    const int32_t column = cell % CLUMPET_BOARD_COLUMNS, row = cell / CLUMPET_BOARD_COLUMNS;
    return Point{static_cast<double>(BoardLeft() + kCell * column + (row % 2 != 0 ? kOffset : 0)),
                 static_cast<double>(BoardTop() + kCell * row)};
}

bool AGameClumpetBubbles::IsCellFree(double x, double y, int32_t direction) {
    const int32_t n = NeighbourCell(PixelToCell(x, y), direction);
    return n >= 0 && n < CLUMPET_CELLS && board[n] == nullptr;
}

int32_t AGameClumpetBubbles::PixelToCell(double x, double y) {
    const int32_t row = (static_cast<int32_t>(y) - BoardTop()) / kCell;
    if (row % 2 != 0) {
        x -= kOffset;
        if (x < BoardLeft())
            x = BoardLeft();
    }
    int32_t column = (static_cast<int32_t>(x) - BoardLeft()) / kCell;
    // An even row ends at pixel 557, short of BoardRight: x = 560 gives column 17, which unclamped
    // would name the first cell of the next row.
    if (column > kLastColumn)
        column = kLastColumn;
    return row * CLUMPET_BOARD_COLUMNS + column;
}

int32_t AGameClumpetBubbles::BoardLeft() { return 13; }

int32_t AGameClumpetBubbles::NeighbourCell(int32_t cell, int32_t direction) {
    const int32_t column = cell % CLUMPET_BOARD_COLUMNS;
    const bool oddRow = (cell / CLUMPET_BOARD_COLUMNS) % 2 != 0;
    switch (direction) {
    case CLUMPET_DIR_UP_RIGHT:
        if (!oddRow)
            return cell - 17;
        // From the last column, cell - 16 would land in the ball's own row: 33 - 16 = 17, the
        // start of row 1.
        return column == kLastColumn ? -1 : cell - 16;
    case CLUMPET_DIR_UP_LEFT:
        if (oddRow)
            return cell - 17;
        return column == 0 ? -1 : cell - 18;
    case CLUMPET_DIR_UP_TWO:
        // Rows 0 and 1 give a negative number here, which IsCellFree reports as not free.
        return cell - 34;
    default:
        return -1;
    }
}

int32_t AGameClumpetBubbles::ColourCount() { return 6; }

int32_t AGameClumpetBubbles::FlockSize() { return FlockSizeFrom(CLUMPET_SIX_COLOUR_FLOCKS); }
