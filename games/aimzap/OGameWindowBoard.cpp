// The game window's side of the board geometry: the flood fill, the nearest free cell and the
// shot plan work on its board.
#include "games/aimzap/OGameWindow.h"

void OGameWindow::FloodFill(int column, int row, int color) {
    groupSize += ::FloodFill(board, column, row, color, color != -1 ? &burstQueue : nullptr);
}

int OGameWindow::NearestFreeCell(double x, double y) {
    return ::NearestFreeCell(board, x, y);
}

void OGameWindow::PlanTrajectory(double tx, double ty, double sx, double sy, double slope) {
    targetCell = ::PlanTrajectory(board, tx, ty, sx, sy, slope, wayPoints);
}

void OGameWindow::VelocityToCell(int ax, int ay, int cell, double speed, double& vx, double& vy) {
    VelocityToward(ax, ay, static_cast<int>(CellX(cell)), static_cast<int>(CellY(cell)), speed, vx, vy);
}
