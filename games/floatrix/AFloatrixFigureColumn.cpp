/*
 * Moves a stack of three balls up the square board, with x and y standing for the top ball. Tick
 * rises freely between row lines and asks the board only when the next step would cross one, then
 * slides, places the balls and settles a landing. The lower two follow in the same column, so the
 * tests for rising look above the top ball alone.
 */
#include "games/floatrix/AFloatrixFigureColumn.h"

#include <algorithm>
#include "games/BallFrames.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AGameFloatrix.h"

namespace {
// Ten cells make a row, so the stack starts in 155, 165 and 175.
constexpr int32_t kSpawnCell = 155;
constexpr int32_t kAppearFps = 40;
} // namespace

bool AFloatrixFigureColumn::Create(AGameFloatrix* game, double px, double py, bool preview,
                                   int32_t c0, int32_t c1, int32_t c2) {
    BeginCreate(game, px, py, preview, kSpawnCell);
    bool result = true;
    const int32_t colours[3] = {c0, c1, c2};
    for (int i = 0; i < 3; ++i)
        if (!AddBall(colours[i], preview, x, y + (preview ? 25 : 32) * i, 0, kAppearFps))
            result = false;
    // A figure that was created but has a ball right above it also counts as a failure.
    if (!preview && !owner->IsFree(x, y, FD_UP))
        result = false;
    return result;
}

void AFloatrixFigureColumn::Place() {
    if (balls.empty())
        return;
    const double z = balls[0]->z;
    for (size_t i = 0; i < balls.size(); ++i)
        balls[i]->MoveTo(x, y + 32.0 * i, z);
}

void AFloatrixFigureColumn::Tick() {
    if (balls.empty())
        return;
    if (rising) {
        int32_t row = owner->SnapY(static_cast<int32_t>(y));
        // With the row line at 32 and a speed of 2.1, a figure at 35 goes on to 32.9, while one at
        // 33 would reach 30.9 and has to be tested first.
        if (y - speed >= row) {
            y -= speed;
        } else {
            // About to cross into the row above: the two columns it overlaps while sliding.
            bool free = owner->IsFree(x, y, FD_UP);
            if (Sliding())
                free = free && owner->IsFree(x, y, FD_UP_RIGHT);
            if (movingRight)
                free = free && owner->IsFree(x, y, FD_RIGHT);
            if (free) {
                y -= speed;
            } else {
                // Set on the line exactly, so that Lock finds the intended cell.
                y = row;
                landed = 1;
                rising = 0;
            }
        }
    } else {
        RiseWhenReady();
    }
    SlideColumn();
    Place();
    // Tested after the slide, which may have brought the stack under a gap.
    if (landed && !Sliding())
        LandedStep(owner->IsFree(x, y, FD_UP));
}

void AFloatrixFigureColumn::Lock() {
    if (balls.empty())
        return;
    int32_t cell = owner->PointToCell(static_cast<int32_t>(balls[0]->x), static_cast<int32_t>(balls[0]->y));
    std::vector<int32_t> targets;
    for (size_t i = 0; i < balls.size(); ++i)
        targets.push_back(cell + 10 * static_cast<int32_t>(i));
    LockInto(targets);
}

void AFloatrixFigureColumn::MoveLeft() { SlideSquare(true); }
void AFloatrixFigureColumn::MoveRight() { SlideSquare(false); }
void AFloatrixFigureColumn::StartRising() { StartRisingSquare(); }

void AFloatrixFigureColumn::Rotate(int32_t direction) {
    if (balls.empty())
        return;
    AFloatrixBall* first = balls[0];
    const double fx = first->x, fy = first->y, fz = first->z;
    const double vx = first->velX, vy = first->velY, vz = first->velZ;
    first->motion = MOTION_IDLE;
    first->SetVelocity(0, 0, 0);
    first->ShowFrame(BALL_REST_FRAME, true);
    first->fps = 0;
    const int32_t n = static_cast<int32_t>(balls.size());
    // Brings a negative direction into 0..n - 1: for three balls, -1 gives 2, and a, b, c become
    // c, a, b.
    const int32_t shift = ((direction % n) + n) % n;
    std::rotate(balls.begin(), balls.begin() + shift, balls.end());
    AFloatrixBall* top = balls[0];
    top->ShowFrame(BALL_REST_FRAME, true);
    top->fps = 0;
    // The new top ball takes over the old one's place and velocity; the others are moved by Place
    // on the next Tick.
    top->MoveTo(fx, fy, fz);
    top->SetVelocity(vx, vy, vz);
}
