// The "Squares" board: a plain grid of 17 x 17 cells; groups connect through four neighbours and
// balls rise straight up.
#include "games/clumpet/AGameClumpet.h"

#include "games/clumpet/AClumpetBall.h"
#include "shell/ClipHelpers.h"
#include "shell/SharedTables.h"

namespace {
constexpr int32_t kCell = 32;
}

void AGameClumpet::Decorate() {
    PlaceDecoration({{gMainWndClips, MAINWND_PANEL, 580, 0, 1},
                     {gMainWndClips, MAINWND_TOP_LEFT, 16, 0, 1},
                     {gMainWndClips, MAINWND_TOP, 23, 0, 2},
                     {gMainWndClips, MAINWND_TOP_RIGHT, 562, 0, 1},
                     {gWndFloatrixClips, WNDFLOATRIX_RIGHT, 576, 24, 2},
                     {gWndFloatrixClips, WNDFLOATRIX_LEFT, 17, 24, 2},
                     {gClpClips, CLP_SQUARES_FOOT, 0, 547, 0}});   // the board foot
}

void AGameClumpet::PlaceDecoration(const AClumpetPicture (&pictures)[CLUMPET_DECORATION_PICTURES]) {
    // The parameter is an array of exactly seven: a shorter list still compiles, but leaves
    // entries with a null table that this loop would dereference.
    for (const AClumpetPicture& p : pictures)
        AddClipCopy(this, p.table[p.index], p.x, p.y, p.z);
}

bool AGameClumpet::FloodFillStraight(int32_t column, int32_t row, int32_t colour) {
    if (column < 0 || row < 0 || column >= CLUMPET_BOARD_COLUMNS || row >= CLUMPET_BOARD_ROWS)
        return false;
    const int32_t cell = row * CLUMPET_BOARD_COLUMNS + column;
    AClumpetBall* ball = board[cell];
    if (ball == nullptr || ball->marked || ball->color != colour)
        return false;
    // Marked before recursing, or two neighbours would call each other without end. The mark
    // outlives the fill and makes the next fill skip the ball, so MouseMove clears it for each
    // queued cell.
    ball->marked = 1;
    removalQueue.push_back(cell);
    // These go through the virtual FloodFill, so that on the staggered boards each ball reached
    // also tries its diagonals.
    FloodFill(column + 1, row, colour);
    FloodFill(column - 1, row, colour);
    FloodFill(column, row + 1, colour);
    FloodFill(column, row - 1, colour);
    return true;
}

void AGameClumpet::FloodFill(int32_t column, int32_t row, int32_t colour) {
    FloodFillStraight(column, row, colour);
}

// Gives the cell's upper left corner: cell 20 is column 3, row 1, so (29 + 96, 13 + 32) = (125,
// 45).
Point AGameClumpet::CellToPixel(int32_t cell) {
    const int32_t column = cell % CLUMPET_BOARD_COLUMNS, row = cell / CLUMPET_BOARD_COLUMNS;
    return Point{static_cast<double>(BoardLeft() + kCell * column),
                 static_cast<double>(BoardTop() + kCell * row)};
}

bool AGameClumpet::IsCellFree(double x, double y, int32_t) {
    const int32_t c = PixelToCell(x, y);
    const int32_t above = c - CLUMPET_BOARD_COLUMNS;
    // In the top row there is no cell above: cell 3 gives -14, which counts as not free.
    return above >= 0 && above < CLUMPET_CELLS && board[above] == nullptr;
}

// Division rounds toward zero, so x = 10, left of the board, still gives column 0. MouseMove
// therefore tests the board's edges as well.
int32_t AGameClumpet::PixelToCell(double x, double y) {
    const int32_t column = (static_cast<int32_t>(x) - BoardLeft()) / kCell;
    const int32_t row = (static_cast<int32_t>(y) - BoardTop()) / kCell;
    return row * CLUMPET_BOARD_COLUMNS + column;
}

int32_t AGameClumpet::SnapRowY(int32_t, int32_t y) {
    // y = 50 lies in row 1 and snaps to 13 + 32 = 45.
    return BoardTop() + kCell * ((y - BoardTop()) / kCell);
}

int32_t AGameClumpet::BoardTop() { return 13; }
int32_t AGameClumpet::BoardLeft() { return 29; }
int32_t AGameClumpet::BoardBottom() { return 556; }
int32_t AGameClumpet::BoardRight() { return 567; }

int32_t AGameClumpet::NeighbourCell(int32_t, int32_t) { return -1; }

int32_t AGameClumpet::ColourCount() { return 5; }

// Fewer colours bring bigger flocks: 57 balls with all five left, 259 with one.
int32_t AGameClumpet::FlockSize() {
    // Five colours: no flock with a sixth.
    static const int32_t sizes[CLUMPET_MAX_COLOURS + 1] = {0, 259, 230, 206, 115, 57, 0};
    return FlockSizeFrom(sizes);
}

int32_t AGameClumpet::FlockSizeFrom(const int32_t (&sizes)[CLUMPET_MAX_COLOURS + 1]) const {
    // Outside the table the size is 0, and PrepareFlock then queues no cell.
    return colorsLeft >= 0 && colorsLeft <= CLUMPET_MAX_COLOURS ? sizes[colorsLeft] : 0;
}
