/*
 * Moves a triangle of three balls over the hexagonal board, with x and y as the corner of its
 * bounding box. Tick rises and slides it until MayRise fails, and Lock then sends the balls flying
 * to nearby free cells. Later ticks wait for the first ball to arrive, have the balls claim their
 * final cells and set matchRequest. From there they roll on by themselves, and the figure is left
 * empty.
 */
#include "games/floatrix/AFloatrixFigureTriad.h"

#include <algorithm>
#include "engine/SoundEffects.h"
#include "games/BallFrames.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AGameFloatrix.h"

namespace {
constexpr int32_t kSpawnCell = 164;
// Two neighbours in one row and a cell in the row below, in the order of the balls.
constexpr int32_t kBoardCells[3] = {164, 165, 174};   // where a blocked figure's balls go
constexpr double kBallZ = -2;
} // namespace

bool AFloatrixFigureTriad::Create(AGameFloatrix* game, double px, double py, bool preview,
                                  int32_t c0, int32_t c1, int32_t c2) {
    BeginCreate(game, px, py, preview, kSpawnCell);
    flipped = locked = blocked = 0;
    const int32_t colours[3] = {c0, c1, c2};
    const double gameDx[3] = {0, 32, 16}, gameDy[3] = {0, 0, 32};
    const double previewDx[3] = {0, 25, 12}, previewDy[3] = {0, 0, 25};
    bool result = true;
    for (int i = 0; i < 3; ++i) {
        double bx = x + (preview ? previewDx[i] : gameDx[i]);
        double by = y + (preview ? previewDy[i] : gameDy[i]);
        if (!AddBall(colours[i], preview, bx, by, kBallZ, BALL_ANIMATION_FPS))
            result = false;
    }
    // One taken cell is enough to put the whole figure on the board at once; blocked then keeps
    // Tick and StartRising from acting on it.
    if (!result) {
        blocked = 1;
        for (size_t i = 0; i < balls.size(); ++i) {
            AFloatrixBall* ball = balls[i];
            ball->motion = MOTION_IDLE;
            ball->fps = 0;
            ball->ShowFrame(BALL_REST_FRAME, true);
            owner->PutBall(kBoardCells[i], ball);
        }
        balls.clear();
    }
    return result;
}

void AFloatrixFigureTriad::Place() {
    // Locked balls fly by their own velocity, and placing them would pull them back.
    if (balls.empty() || locked)
        return;
    // Both tables list the corners clockwise, which Rotate depends on.
    const double down[3][2] = {{0, 0}, {32, 0}, {16, 32}};
    const double up[3][2] = {{16, 0}, {32, 32}, {0, 32}};
    for (size_t i = 0; i < balls.size() && i < 3; ++i) {
        const double* d = flipped ? up[i] : down[i];
        balls[i]->MoveTo(x + d[0], y + d[1], balls[i]->z);
    }
}

// Probes just ahead of the upper outline, 3 px in from the edges: 3 and 61 for the 64 px width, 19
// and 45 for a single top ball spanning 16 to 48. Pointing up, the two lower balls are probed at y
// + 21 as well. The repeated point merely fills the row to four.
bool AFloatrixFigureTriad::MayRise() {
    const double ty = y - TRIAD_LOOKAHEAD;
    const double points[2][4][2] = {
        {{x + 3, ty}, {x + 32, ty}, {x + 61, ty}, {x + 61, ty}},
        {{x + 3, y + 21}, {x + 19, ty}, {x + 45, ty}, {x + 61, y + 21}},
    };
    for (const auto& p : points[flipped ? 1 : 0])
        if (!owner->IsFree(static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]), FD_SELF))
            return false;
    return true;
}

void AFloatrixFigureTriad::Tick() {
    if (balls.empty() || blocked)
        return;
    if (locked) {
        // Waits for the first ball alone; the others snap from wherever they have got to.
        if (balls[0]->motion != MOTION_IDLE)
            return;
        owner->matchRequest = 1;
        for (AFloatrixBall* ball : balls)
            if (!ball->SnapToNearestEmptyCell())
                owner->BurstBall(ball);
        balls.clear();
        return;
    }
    if (rising) {
        if (y - speed - TRIAD_LOOKAHEAD < owner->BoardTop() || !MayRise())
            Lock();
        else
            y -= speed;
    } else {
        RiseWhenReady();
    }
    if (movingLeft) {
        int32_t c = owner->SnapX(static_cast<int32_t>(x));
        if (x - FIGURE_SLIDE_STEP >= c) {
            x -= FIGURE_SLIDE_STEP;
        } else {
            x = c;
            movingLeft = 0;
        }
    }
    if (movingRight) {
        // The stop is half a column on: from 64, nudged to 64.1, five steps reach 79.15 and the
        // sixth would pass 80, so x becomes 80.
        int32_t c = owner->SnapX(static_cast<int32_t>(x)) + 16;
        if (x + FIGURE_SLIDE_STEP <= c) {
            x += FIGURE_SLIDE_STEP;
        } else {
            x = c;
            movingRight = 0;
        }
    }
    Place();
}

void AFloatrixFigureTriad::Lock() {
    if (Inactive())
        return;
    PlaySoundEffect(SOUND_LANDING);
    locked = 1;
    std::vector<int32_t> reserved;
    // The index advances only when a ball stays, since erasing one moves the next into its place.
    for (size_t i = 0; i < balls.size();) {
        AFloatrixBall* ball = balls[i];
        int32_t ref = owner->PointToCell(x, y);
        // Pointing up in the leftmost column, the search starts half a ball further right.
        int32_t tx = static_cast<int32_t>(ball->x) + (flipped == 1 && ref % 10 == 0 ? 16 : 0);
        int32_t ty = static_cast<int32_t>(ball->y - 16);
        int32_t cell = owner->NearestEmptyCell(tx, ty);
        if (cell < 0) {
            // A full board has no place for it.
            balls.erase(balls.begin() + static_cast<long>(i));
            owner->BurstBall(ball);
            continue;
        }
        owner->cells[cell] = ball;   // reserved for the balls that follow
        reserved.push_back(cell);
        ball->FlyToCell(cell, -1);
        // MOTION_FLYING ends in MOTION_IDLE, which is what Tick waits for.
        ball->motion = MOTION_FLYING;
        ++i;
    }
    // The reservations served to give the balls different targets; the lasting claim is made by
    // SnapToNearestEmptyCell after the flight.
    for (int32_t cell : reserved)
        owner->cells[cell] = nullptr;
}

void AFloatrixFigureTriad::Slide(bool left) {
    if (Inactive() || (left ? movingLeft : movingRight) || AnyAppearing())
        return;
    const int32_t column = owner->PointToCell(x, y) % 10;
    bool allowed = true;
    // In the outermost columns the board's edge decides in place of the neighbouring cells.
    if (left && column == 0) {
        allowed = x >= owner->BoardLeft();
    } else if (!left && column == 9) {
        allowed = x <= owner->BoardRight();
    } else {
        for (AFloatrixBall* ball : balls)
            if (!owner->IsFree(ball->x, ball->y, left ? FD_HEX_LEFT : FD_HEX_RIGHT))
                allowed = false;
    }
    if (!allowed)
        return;
    x += left ? -0.1 : 0.1;
    movingLeft = left;
    movingRight = !left;
}

void AFloatrixFigureTriad::MoveLeft() { Slide(true); }
void AFloatrixFigureTriad::MoveRight() { Slide(false); }

void AFloatrixFigureTriad::StartRising() {
    if (balls.empty() || rising || locked || blocked)
        return;
    if (AnyAppearing()) {
        riseRequested = 1;
        return;
    }
    bool free = owner->IsFree(x, y, FD_HEX_UP_RIGHT);
    if (Sliding())
        free = free && owner->IsFree(x, y, FD_HEX_UP_LEFT);
    if (free) {
        y -= 0.1;
        rising = 1;
    } else {
        // Locks straight away, without the landed stage of the square board.
        Lock();
    }
}

void AFloatrixFigureTriad::FastMove() {
    if (Inactive())
        return;
    movingLeft = movingRight = riseRequested = 0;
    // Rounds to the nearer half column: with stops at 64 and 80, an x of 70 gives 78 and goes to
    // 64, while 75 gives 83 and goes to 80.
    x = owner->SnapX(static_cast<int32_t>(x + 8));
    speed = FIGURE_FAST_SPEED;
    StartRising();
}

void AFloatrixFigureTriad::Rotate(int32_t direction) {
    if (direction != 1 || Inactive())
        return;
    if (flipped == 1) {
        flipped = 0;
        // Moves the last ball to the front, so the lower left one becomes the upper left and the
        // turn goes on clockwise. The turn to pointing up needs no reordering, as its table
        // already starts at the top.
        std::rotate(balls.begin(), balls.end() - 1, balls.end());
    } else {
        flipped = 1;
    }
    Place();
}
