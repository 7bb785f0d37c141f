/*
 * Drives a ball through its motions, one step per Tick: the wink first, then the step that fits
 * the motion, then the clip's own tick. A flight ends in rolling or idle, and rising alternates
 * with floating until the cell above is taken. The moves write the owner's cells themselves and do
 * so before the picture arrives, so the board tells where a ball is going rather than where it is
 * drawn. Changing a motion therefore means keeping cells in step with it.
 */
#include "games/floatrix/AFloatrixBall.h"

#include "games/BallFrames.h"
#include "games/floatrix/AGameFloatrix.h"

OGraph* AFloatrixBall::Clone() {
    auto* ball = new AFloatrixBall();
    ball->CopyFrom(this);
    return ball;
}

bool AFloatrixBall::CopyFrom(const AFloatrixBall* source) {
    if (!OClip::CopyFrom(source))
        return false;
    // targetCell is not copied, so a copy needs FlyToCell before it is given a flying motion.
    visited = source->visited;
    color = source->color;
    motion = source->motion;
    winkState = source->winkState;
    owner = source->owner;
    figureMark = source->figureMark;
    return true;
}

AFloatrixBall* AFloatrixBall::CloneFor(AFloatrixBall* ballTemplate, AGameFloatrix* game) {
    auto* ball = static_cast<AFloatrixBall*>(ballTemplate->Clone());
    // Set after the clone, because CopyFrom has just brought over the template's own owner.
    ball->owner = game;
    return ball;
}

OClip* AFloatrixBall::NewTemplate(int32_t color) {
    auto* ball = new AFloatrixBall();
    ball->color = color;
    return ball;
}

bool AFloatrixBall::IsRowAligned() const {
    if (owner == nullptr)
        return false;
    // The 0.1 makes up for the nudge a figure gets when it starts to rise: with the board top at
    // 0, a y of 63.95 still counts as row 64, while 63.5 does not.
    return (static_cast<int32_t>(y + 0.1) - owner->BoardTop()) % 32 == 0;
}

void AFloatrixBall::StartWink() {
    if (winkState == 1)
        return;
    winkState = 1;
    fps = 0;   // the clip no longer advances by itself
}

// Aims the ball at the cell but leaves motion to the caller. With from at -1 the board is
// untouched; otherwise the ball at from moves to the new cell without a test, so that cell must be
// free.
void AFloatrixBall::FlyToCell(int32_t cell, int32_t from) {
    targetCell = cell;
    Point p = owner->CellToPoint(cell);
    double vx = 0, vy = 0;
    AGameFloatrix::VelocityToward(static_cast<int32_t>(x), static_cast<int32_t>(y),
                                  static_cast<int32_t>(p.x), static_cast<int32_t>(p.y),
                                  FLOATRIX_BALL_SPEED, &vx, &vy);
    SetVelocity(vx, vy, velZ);
    if (from != -1 && owner->BallAt(from) != nullptr && cell >= 0 && cell < FLOATRIX_CELL_SLOTS) {
        owner->cells[cell] = owner->cells[from];
        owner->cells[from] = nullptr;
    }
}

void AFloatrixBall::ShiftToCell(int32_t cell) {
    motion = MOTION_SHIFTING;
    FlyToCell(cell, -1);
}

bool AFloatrixBall::SnapToNearestEmptyCell() {
    int32_t cell = owner->NearestEmptyCell(static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (cell < 0)
        return false;
    FlyToCell(cell, -1);
    motion = MOTION_FLY_THEN_ROLL;
    // Claimed at once, so the next ball that looks for a cell is given another one.
    owner->cells[cell] = this;
    return true;
}

void AFloatrixBall::HexRoll() {
    int32_t i = owner->PointToCell(x, y);
    int32_t direction;
    // Up-right wins when both are free. With neither free the motion stays MOTION_ROLLING, so the
    // test repeats on the next Tick and the ball follows when a gap opens.
    if (owner->IsFree(x, y, FD_HEX_UP_RIGHT))
        direction = FD_HEX_UP_RIGHT;
    else if (owner->IsFree(x, y, FD_HEX_UP_LEFT))
        direction = FD_HEX_UP_LEFT;
    else
        return;
    motion = MOTION_FLY_THEN_ROLL;
    FlyToCell(owner->NeighborCell(i, direction), i);
}

void AFloatrixBall::WinkStep(uint32_t now) {
    // At most twelve frames a second: 84 ms gives 1008 / 1000 = 1 and is due, 83 ms gives 996 /
    // 1000 = 0 and is not.
    const bool due = (now - lastFrameTime) * 12u / 1000u >= 1;
    if (winkState == 1) {
        if (currentFrame == FLOATRIX_WINK_FRAME)
            winkState = 2;
        else if (due)
            ShowFrame(currentFrame - 1, true);
    } else if (winkState == 2) {
        if (currentFrame == BALL_REST_FRAME)
            winkState = 0;
        else if (due)
            ShowFrame(currentFrame + 1, true);
    }
}

void AFloatrixBall::FlyStep() {
    Point t = owner->CellToPoint(targetCell);
    double nx = x + velX, ny = y + velY;
    double toTarget = (t.x - x) * (t.x - x) + (t.y - y) * (t.y - y);
    double toNext = (nx - x) * (nx - x) + (ny - y) * (ny - y);
    // Squared distances suffice for the comparison: with 6 px to go and a step of 5, 36 > 25 flies
    // on; with 3 px, 9 <= 25 lands exactly on the cell's point.
    if (toTarget > toNext)
        return;
    MoveTo(t.x, t.y, z);
    SetVelocity(0, 0, 0);
    motion = motion == MOTION_FLY_THEN_ROLL ? MOTION_ROLLING : MOTION_IDLE;
}

void AFloatrixBall::RiseStep() {
    int32_t line = owner->SnapY(static_cast<int32_t>(y));
    // velY is negative here, so with the row line at 64 a ball at 70 keeps rising and one at 68 is
    // within its 5.001 px step and snaps to 64.
    if (y - line > -velY)
        return;
    motion = MOTION_FLOATING;
    SetVelocity(0, 0, 0);
    MoveTo(x, line, z);
    // Called in the same tick, so a ball with another gap above goes on without a pause.
    FloatStep();
}

void AFloatrixBall::FloatStep() {
    if (!owner->IsFree(x, y, FD_UP))
        return;
    int32_t i = owner->PointToCell(x, y);
    motion = MOTION_RISING;
    SetVelocity(velX, -FLOATRIX_BALL_SPEED, velZ);
    // The ball owns the cell above at once, so a figure testing it finds it taken.
    if (i >= 10 && i < FLOATRIX_CELL_SLOTS && owner->cells[i] == this) {
        owner->cells[i - 10] = this;
        owner->cells[i] = nullptr;
        // A removal already queued for this ball has to follow it, or it would hit the cell the
        // ball has left.
        for (int32_t& entry : owner->removalQueue)
            if (entry == i)
                entry = i - 10;
    }
    // Takes the ball off its row line, since RiseStep would count a ball still on the line as
    // arrived.
    MoveTo(x, y - FLOATRIX_BALL_SPEED, z);
}

void AFloatrixBall::Tick(uint32_t now) {
    WinkStep(now);
    // A ball without a game, such as a fresh template, has no board to move on and just winks and
    // animates.
    if (owner != nullptr) {
        switch (motion) {
        case MOTION_APPEARING:
            if (currentFrame >= BALL_APPEAR_END_FRAME) {
                ShowFrame(BALL_REST_FRAME, true);
                fps = 0;
                motion = MOTION_IDLE;
            }
            break;
        case MOTION_SHIFTING:
        case MOTION_FLY_THEN_ROLL:
        case MOTION_FLYING:
            FlyStep();
            break;
        case MOTION_ROLLING:
            HexRoll();
            break;
        case MOTION_RISING:
            RiseStep();
            break;
        case MOTION_FLOATING:
            FloatStep();
            break;
        default:
            break;
        }
    }
    OClip::Tick(now);
}
