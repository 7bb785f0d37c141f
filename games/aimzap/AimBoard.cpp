#include "games/aimzap/AimBoard.h"

#include <cfloat>
#include <cmath>
#include "games/aimzap/OBall.h"

int InitCannonPosition() {
    return AIM_BOARD_LEFT + (AIM_BOARD_RIGHT - AIM_BOARD_LEFT) / 2 - 17;
}

const int AIM_CANNON_X = InitCannonPosition();

namespace {

constexpr double kVerticalSlope = 1e16;
constexpr double kContactDistance2 = 0.7 * 32 * 0.7 * 32;   // 501.76: the line touches a ball
constexpr double kBallDistance2 = 32.0 * 32.0;              // centres of touching balls
// A shot rises at least 79 px between two walls, so a real one bounces at most seven times; the
// cap only ends a degenerate line that would never reach the top.
constexpr int kMaxBounces = 32;

bool Occupied(OBall* const board[], int index) {
    return board[index] != nullptr;
}

// The line through s and t as slope m (y pointing up) and offset c: its points have y = -(m x + c).
struct ShotLine {
    double m;
    double c;
    double YAt(double x) const { return -(m * x + c); }
};

ShotLine LineThrough(double sx, double sy, double tx, double ty) {
    ShotLine line;
    line.m = tx == sx ? kVerticalSlope : (sy - ty) / (tx - sx);
    line.c = -sy - line.m * sx;
    return line;
}

// Where the flying ball's centre would touch the ball centred at p, or false when the line passes.
bool ContactPoint(double sx, double sy, double tx, double ty, double px, double py, Point& q) {
    double dx = tx - sx, dy = ty - sy;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0))
        return false;
    dx /= length;
    dy /= length;
    const double along = (px - sx) * dx + (py - sy) * dy;
    const double ex = px - sx - along * dx, ey = py - sy - along * dy;
    const double e = ex * ex + ey * ey;   // squared distance of the centre from the whole line
    if (!(e < kContactDistance2))
        return false;
    // Back from the foot of the perpendicular toward the start, to 32 px from the centre.
    const double back = along - std::sqrt(kBallDistance2 - e);
    q.x = sx + back * dx;
    q.y = sy + back * dy;
    return true;
}

bool WallAhead(double wallX, double sx, double tx) {
    return (wallX - sx) * (tx - sx) > 0;
}

double Square(double v) {
    return v * v;
}

int PlanFrom(OBall* const board[], double tx, double ty, double sx, double sy, double slope,
             std::deque<Point>& wayPoints, int bounces) {
    if (tx == 0 && ty == 0) {
        // After a wall: a point on the mirrored line toward the other wall.
        tx = sx == AIM_WALL_LEFT ? AIM_WALL_RIGHT : AIM_BOARD_LEFT;
        ty = std::trunc(sy + slope * (tx - sx));
    }
    const ShotLine line = LineThrough(sx, sy, tx, ty);

    // Only a wall ahead of the shot counts. The cannon sits below the field, so a flat shot meets
    // the wall ahead a little below the field's bottom edge: that wall still stops it.
    const double yL = std::trunc(line.YAt(AIM_WALL_LEFT));
    const double dL = WallAhead(AIM_WALL_LEFT, sx, tx) ? Square(AIM_WALL_LEFT - sx) + Square(yL - sy) : DBL_MAX;
    const double yR = std::trunc(line.YAt(AIM_WALL_RIGHT));
    const double dR = WallAhead(AIM_WALL_RIGHT, sx, tx) ? Square(AIM_WALL_RIGHT - sx) + Square(yR - sy) : DBL_MAX;
    // A level line never reaches the top edge.
    const double xT = line.m == 0 ? 0 : std::trunc((-AIM_EDGE_TOP - line.c) / line.m);
    const double dT = line.m == 0 ? DBL_MAX : Square(xT - sx) + Square(AIM_EDGE_TOP - sy);

    double dB = DBL_MAX;
    Point hit;
    for (int i = 0; i < AIM_CELLS; ++i) {
        if (!Occupied(board, i))
            continue;
        Point q;
        if (!ContactPoint(sx, sy, tx, ty, CellX(i) + 16, CellY(i) + 16, q))
            continue;
        const double dQ = Square(q.x - sx) + Square(q.y - sy);
        if (dQ < dB) {
            dB = dQ;
            hit = Point{std::trunc(q.x), std::trunc(q.y)};
        }
    }

    if (bounces < kMaxBounces) {
        if (dL < dT && dL < dB && sx != AIM_WALL_LEFT) {
            wayPoints.push_back(Point{AIM_BOARD_LEFT, yL - 16});
            return PlanFrom(board, 0, 0, AIM_WALL_LEFT, yL, line.m, wayPoints, bounces + 1);
        }
        if (dR < dT && dR < dB && sx != AIM_WALL_RIGHT) {
            wayPoints.push_back(Point{AIM_WALL_RIGHT - 16, yR - 16});
            return PlanFrom(board, 0, 0, AIM_WALL_RIGHT, yR, line.m, wayPoints, bounces + 1);
        }
    }
    if (dB <= dT)
        wayPoints.push_back(Point{hit.x - 16, hit.y - 16});
    else
        wayPoints.push_back(Point{xT - 16, AIM_BOARD_TOP});
    const Point& last = wayPoints.back();
    const int target = NearestFreeCell(board, std::trunc(last.x), std::trunc(last.y));
    // On a full board the contact point stays the last way point: the shot stops there.
    if (target >= 0)
        wayPoints.push_back(CellPosition(target));
    return target;
}

} // namespace

double CellX(int index) {
    const int row = index / AIM_COLUMNS, column = index % AIM_COLUMNS;
    return AIM_BOARD_LEFT + 32 * column + 16 * (row & 1);
}

double CellY(int index) {
    return AIM_BOARD_TOP + 32 * (index / AIM_COLUMNS);
}

Point CellPosition(int index) {
    return Point{CellX(index), CellY(index)};
}

int CellIndex(int column, int row) {
    if (column < 0 || column >= AIM_COLUMNS || row < 0 || row >= AIM_ROWS)
        return -1;
    return row * AIM_COLUMNS + column;
}

void Neighbours(int index, int out[6]) {
    const int row = index / AIM_COLUMNS, column = index % AIM_COLUMNS;
    // The diagonal neighbours above and below lie left in even rows and right in odd rows.
    const int d = (row & 1) ? column + 1 : column - 1;
    out[0] = CellIndex(column + 1, row);
    out[1] = CellIndex(column - 1, row);
    out[2] = CellIndex(column, row + 1);
    out[3] = CellIndex(column, row - 1);
    out[4] = CellIndex(d, row - 1);
    out[5] = CellIndex(d, row + 1);
}

int FloodFill(OBall* const board[], int column, int row, int color, std::deque<int>* queue) {
    const int index = CellIndex(column, row);
    if (index < 0)
        return 0;
    OBall* ball = board[index];
    if (ball == nullptr || ball->marked || (color != -1 && ball->color != color))
        return 0;
    ball->marked = 1;
    if (color != -1 && queue != nullptr)
        queue->push_back(index);
    int count = 1;
    int next[6];
    Neighbours(index, next);
    for (int n : next)
        if (n >= 0)
            count += FloodFill(board, n % AIM_COLUMNS, n / AIM_COLUMNS, color, queue);
    return count;
}

int NearestFreeCell(OBall* const board[], double x, double y) {
    double best = 2000000;
    int result = -1;
    for (int i = 0; i < AIM_CELLS; ++i) {
        if (Occupied(board, i))
            continue;
        const double d = std::trunc(Square(CellX(i) - x) + Square(CellY(i) - y));
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

int PlanTrajectory(OBall* const board[], double tx, double ty, double sx, double sy, double slope,
                   std::deque<Point>& wayPoints) {
    // A point that is no number has no line through it: the ball stays at the start's cell.
    if (!std::isfinite(tx) || !std::isfinite(ty) || !std::isfinite(sx) || !std::isfinite(sy) ||
        !std::isfinite(slope)) {
        const double x = std::isfinite(sx) ? sx : 0, y = std::isfinite(sy) ? sy : 0;
        const int target = NearestFreeCell(board, x, y);
        wayPoints.push_back(target >= 0 ? CellPosition(target) : Point{x - 16, y - 16});
        return target;
    }
    return PlanFrom(board, tx, ty, sx, sy, slope, wayPoints, 0);
}

void VelocityToward(int ax, int ay, int bx, int by, double speed, double& vx, double& vy) {
    const int dx = bx - ax, dy = by - ay;
    const double sdy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    if (dx == 0) {
        vx = 0;
        vy = speed * sdy;
        return;
    }
    const double r = std::fabs(static_cast<double>(dy) / dx);
    vx = std::sqrt(speed * speed / (r * r + 1)) * (dx > 0 ? 1 : -1);
    vy = std::fabs(vx) * r * sdy;
}

double ApproachSpeed(double d2) {
    return 15.0 * (0.5 + (1 - 0.5) * d2 / (3 * AIM_APPROACH_D2));
}
