/*
 * Moves a pair of balls up the square board, with x and y standing for the first ball and
 * orientation giving the side the second is on. Tick tests the cells above whichever balls face
 * upward: the upper one when the pair stands, both when it lies flat. Rotate changes the
 * orientation and sometimes x or y, and the balls themselves move when Place next runs.
 */
#include "games/floatrix/AFloatrixFigureDeuce.h"

#include "games/BallFrames.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AGameFloatrix.h"

namespace {
// The second ball starts one row below, in cell 175.
constexpr int32_t kSpawnCell = 165;
// Indexed by orientation, as columns and rows with y growing downward: {0, 1} is the cell below.
constexpr int32_t kOffsets[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
} // namespace

void AFloatrixFigureDeuce::SecondOffset(int32_t* dx, int32_t* dy) const {
    const int32_t o = orientation & 3;
    *dx = kOffsets[o][0];
    *dy = kOffsets[o][1];
}

bool AFloatrixFigureDeuce::Create(AGameFloatrix* game, double px, double py, bool preview,
                                  int32_t c0, int32_t c1, int32_t) {
    BeginCreate(game, px, py, preview, kSpawnCell);
    orientation = 0;
    bool result = AddBall(c0, preview, x, y, 0, BALL_ANIMATION_FPS);
    if (!AddBall(c1, preview, x, y + (preview ? 25 : 32), 0, BALL_ANIMATION_FPS))
        result = false;
    if (!preview && !owner->IsFree(x, y, FD_UP))
        result = false;
    return result;
}

void AFloatrixFigureDeuce::Place() {
    if (balls.empty())
        return;
    int32_t dx, dy;
    SecondOffset(&dx, &dy);
    const double z = balls[0]->z;
    balls[0]->MoveTo(x, y, z);
    if (balls.size() > 1)
        balls[1]->MoveTo(x + 32 * dx, y + 32 * dy, balls[1]->z);
}

// Tests a single ball's point, so a flat pair needs a call for each ball. A sliding ball overlaps
// two columns and needs both cells above it free.
bool AFloatrixFigureDeuce::MayCross(double px, double py) {
    bool free = owner->IsFree(px, py, FD_UP);
    if (Sliding())
        free = free && owner->IsFree(px, py, FD_UP_RIGHT);
    if (movingRight)
        free = free && owner->IsFree(px, py, FD_RIGHT);
    return free;
}

void AFloatrixFigureDeuce::Tick() {
    if (balls.empty())
        return;
    // The reference points: the upper ball, and the side ball when the figure lies flat.
    const double firstY = orientation == 2 ? y - 32 : y;
    const bool hasSecond = orientation == 1 || orientation == 3;
    const double secondX = orientation == 1 ? x - 32 : x + 32;
    if (rising) {
        int32_t row = owner->SnapY(static_cast<int32_t>(firstY));
        if (firstY - speed >= row) {
            y -= speed;
        } else if (MayCross(x, firstY) && (!hasSecond || MayCross(secondX, y))) {
            y -= speed;
        } else {
            y = owner->SnapY(static_cast<int32_t>(y));
            landed = 1;
            rising = 0;
        }
    } else {
        RiseWhenReady();
    }
    SlideColumn();
    Place();
    if (landed && !Sliding()) {
        // Taken afresh, because y may have changed since firstY was computed.
        const double upperY = orientation == 2 ? y - 32 : y;
        bool free = owner->IsFree(x, upperY, FD_UP);
        if (hasSecond)
            free = free && owner->IsFree(secondX, y, FD_UP);
        LandedStep(free);
    }
}

void AFloatrixFigureDeuce::Lock() {
    if (balls.empty())
        return;
    int32_t dx, dy;
    SecondOffset(&dx, &dy);
    std::vector<int32_t> targets = {owner->PointToCell(x, y)};
    if (balls.size() > 1)
        targets.push_back(owner->PointToCell(x + 32 * dx, y + 32 * dy));
    LockInto(targets);
}

void AFloatrixFigureDeuce::MoveLeft() { SlideSquare(true); }
void AFloatrixFigureDeuce::MoveRight() { SlideSquare(false); }
void AFloatrixFigureDeuce::StartRising() { StartRisingSquare(); }

void AFloatrixFigureDeuce::Rotate(int32_t direction) {
    if (direction != 1 || balls.empty())
        return;
    // A waiting pair is turned under easier rules and has its row corrected at the end.
    const bool moving = Sliding() || rising;
    auto free = [this](int32_t d) { return owner->IsFree(x, y, d); };
    int32_t to = -1;
    switch (orientation) {
    case 0:
        if (free(FD_LEFT)) {
            to = 1;
        } else if (free(FD_RIGHT)) {
            // With the left side taken, the first ball steps right and the second gets the column
            // it leaves.
            to = 1;
            x += 32;   // wall kick
        }
        break;
    case 1:
        // The second ball swings from the left over the corner to the top, so both cells must be
        // free.
        if (free(FD_UP) && free(FD_UP_LEFT))
            to = 2;
        break;
    case 2:
        if (free(FD_RIGHT) && free(FD_UP_RIGHT)) {
            to = 3;
        } else if (free(FD_LEFT)) {
            // The mirrored kick: the first ball steps left and the second takes its old column.
            to = 3;
            x -= 32;
        }
        break;
    default:
        // While waiting, the pair moves up a row below instead, so the cells underneath are not
        // asked for.
        if (!moving || (free(FD_DOWN) && free(FD_DOWN_RIGHT)))
            to = 0;
        break;
    }
    if (to < 0)
        return;
    orientation = to;
    // Waiting at the spawn, the lower ball stays in its row.
    if (!moving) {
        // With y at 500 the lower ball is at 532. Turning to 1 sets y to 532, so both lie there;
        // turning from 3 back to 0 returns y to 500 and the second ball to 532.
        if (to == 1)
            y += 32;
        else if (to == 0)
            y -= 32;
    }
}
