// The aim-and-shoot board: a honeycomb of 17 x 16 cells whose odd rows are shifted half a ball to
// the right, the neighbourhood and flood fill over it, the free cell nearest to a point, and the
// planning of a shot from the cannon, bouncing off the side walls, to the cell where it sticks.
#pragma once
#include <cstdint>
#include <deque>
#include "shell/Point.h"

class OBall;

constexpr int AIM_COLUMNS = 17;
constexpr int AIM_ROWS = 16;
constexpr int AIM_CELLS = AIM_COLUMNS * AIM_ROWS;          // 272 of the board's 400 entries
constexpr int AIM_BOARD_SIZE = 400;
constexpr int AIM_BOTTOM_ROW_FIRST = (AIM_ROWS - 1) * AIM_COLUMNS;   // 255
constexpr int AIM_BOARD_LEFT = 13;
constexpr int AIM_BOARD_TOP = 13;
constexpr int AIM_BOARD_RIGHT = 577;
constexpr int AIM_BOARD_BOTTOM = 500;
constexpr int AIM_BALL_SIZE = 32;
constexpr int AIM_CANNON_Y = 526;
constexpr int AIM_NEXT_X = 34;
constexpr int AIM_NEXT_Y = 527;
// The shot's walls and top edge are lines of the flying ball's centre.
constexpr int AIM_WALL_LEFT = AIM_BOARD_LEFT + 16;     // 29
constexpr int AIM_WALL_RIGHT = AIM_BOARD_RIGHT - 16;   // 561
constexpr int AIM_EDGE_TOP = AIM_BOARD_TOP + 16;       // 29

// The cannon's x, computed once at start-up: the middle of the field less 17 (278).
extern const int AIM_CANNON_X;
int InitCannonPosition();

// Top-left of a ball resting in the cell.
double CellX(int index);
double CellY(int index);
Point CellPosition(int index);
// The cell at (column, row), or -1 when it lies outside the board.
int CellIndex(int column, int row);
// The six neighbours in flood-fill order: right, left, below, above, diagonal above, diagonal
// below; -1 for those outside the board.
void Neighbours(int index, int out[6]);

// Marks and counts the balls of the colour (any colour for -1) connected to the cell; with a colour,
// each one reached is appended to the queue in depth-first order. The marks stay set.
int FloodFill(OBall* const board[], int column, int row, int color, std::deque<int>* queue);
// The empty cell whose position is nearest to (x, y); the lowest index wins ties, -1 on a full board.
int NearestFreeCell(OBall* const board[], double x, double y);
// Appends the way points of a shot to wayPoints and returns the cell where it sticks; with no free
// cell, -1, and the shot ends at its contact point.
int PlanTrajectory(OBall* const board[], double tx, double ty, double sx, double sy, double slope,
                   std::deque<Point>& wayPoints);

// Velocity of the speed from a toward b (whole pixels).
void VelocityToward(int ax, int ay, int bx, int by, double speed, double& vx, double& vy);
// The speed of a ball that approaches its destination from the squared distance d2 (below 48^2).
double ApproachSpeed(double d2);
constexpr double AIM_APPROACH_D2 = 2304;   // (1.5 x 32)^2: within it a ball slows to its cell
