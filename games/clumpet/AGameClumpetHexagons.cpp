/*
 * Lays the board out in columns staggered by half a cell. The base class's IsCellFree still
 * serves, since the cell above is 17 less in either kind of column. The shift sits in the two
 * conversions and SnapRowY, while FloodFill picks its diagonals by the same column parity, so
 * these must change together.
 */
#include "games/clumpet/AGameClumpetHexagons.h"

#include "shell/SharedTables.h"

namespace {
constexpr int32_t kCell = 32;
constexpr int32_t kOffset = 16;   // an odd column sits this much lower
}

void AGameClumpetHexagons::Decorate() {
    PlaceDecoration({{gMainWndClips, MAINWND_PANEL, 580, 0, 0},
                     {gMainWndClips, MAINWND_TOP_LEFT, 16, 0, 0},
                     {gMainWndClips, MAINWND_TOP, 23, 0, 1},
                     {gMainWndClips, MAINWND_TOP_RIGHT, 562, 0, 0},
                     {gWndFloatrixClips, WNDFLOATRIX_RIGHT, 576, 24, 1},
                     {gWndFloatrixClips, WNDFLOATRIX_LEFT, 17, 24, 1},
                     {gClpClips, CLP_HEXAGONS_FOOT, 16, 564, 0}});   // the board foot
}

void AGameClumpetHexagons::FloodFill(int32_t column, int32_t row, int32_t colour) {
    if (!FloodFillStraight(column, row, colour))
        return;
    // An even column sits higher, so its second pair of side neighbours is one row up; an odd
    // column has it one row down.
    if (column % 2 == 0) {
        FloodFill(column - 1, row - 1, colour);
        FloodFill(column + 1, row - 1, colour);
    } else {
        FloodFill(column - 1, row + 1, colour);
        FloodFill(column + 1, row + 1, colour);
    }
}

Point AGameClumpetHexagons::CellToPixel(int32_t cell) {
    const int32_t column = cell % CLUMPET_BOARD_COLUMNS, row = cell / CLUMPET_BOARD_COLUMNS;
    return Point{static_cast<double>(BoardLeft() + kCell * column),
                 static_cast<double>(BoardTop() + kCell * row + (column % 2 != 0 ? kOffset : 0))};
}

int32_t AGameClumpetHexagons::PixelToCell(double x, double y) {
    const int32_t column = (static_cast<int32_t>(x) - BoardLeft()) / kCell;
    if (column % 2 != 0) {
        y -= kOffset;
        if (y < BoardTop())
            y = BoardTop();
    }
    // Even columns end at pixel 557, above BoardBottom: y = 560 gives row 17, a cell past the
    // board. It is not clamped here; MouseMove rejects it by its range test.
    const int32_t row = (static_cast<int32_t>(y) - BoardTop()) / kCell;
    return row * CLUMPET_BOARD_COLUMNS + column;
}

// x = 70 is in column 1, so y = 70 becomes 54, in row 1, and the result is 13 + 32 + 16 = 61.
int32_t AGameClumpetHexagons::SnapRowY(int32_t x, int32_t y) {
    const bool odd = ((x - BoardLeft()) / kCell) % 2 != 0;
    if (odd)
        y -= kOffset;
    return BoardTop() + kCell * ((y - BoardTop()) / kCell) + (odd ? kOffset : 0);
}

int32_t AGameClumpetHexagons::BoardBottom() { return 572; }

int32_t AGameClumpetHexagons::ColourCount() { return 6; }

int32_t AGameClumpetHexagons::FlockSize() { return FlockSizeFrom(CLUMPET_SIX_COLOUR_FLOCKS); }
