/*
 * Moves a ball through its states, one Tick at a time. There are two ways up: StartRising leads to
 * Wait, which takes the ball straight up row by row, and StartClimbing leads to Climb, which sends
 * it to upper neighbours through FlyToCell until Arrive lands it. Both write the move into the
 * owner's board when it begins, so a cell is taken before the ball reaches it. waitTicks counts
 * the steps without a move and ends the search once it passes CLUMPET_WAIT_LIMIT.
 */
#include "games/clumpet/AClumpetBall.h"

#include <cmath>
#include "games/BallFrames.h"
#include "games/clumpet/AGameClumpet.h"

OGraph* AClumpetBall::Clone() {
    auto* ball = new AClumpetBall();
    ball->CopyFrom(this);
    return ball;
}

bool AClumpetBall::CopyFrom(const AClumpetBall* other) {
    if (!OClip::CopyFrom(other))
        return false;
    // waitTicks and targetCell are not copied, so a clone begins with both at 0.
    marked = other->marked;
    color = other->color;
    state = other->state;
    owner = other->owner;
    return true;
}

AClumpetBall* AClumpetBall::CloneFor(AClumpetBall* ballTemplate, AGameClumpet* owner) {
    auto* ball = static_cast<AClumpetBall*>(ballTemplate->Clone());
    ball->owner = owner;
    return ball;
}

OClip* AClumpetBall::NewTemplate(int32_t color) {
    auto* ball = new AClumpetBall();
    ball->color = color;
    return ball;
}

// This also ends any movement: a ball on its way would stop between cells, while the board already
// names its new one.
void AClumpetBall::ShowStill(int32_t frame) {
    state = CLUMPET_BALL_REST;
    fps = 0;
    ShowFrame(frame, true);
    SetVelocity(0, 0, 0);
}

void AClumpetBall::Highlight() {
    ShowStill(BALL_REST_FRAME - 2);
}

void AClumpetBall::Unhighlight() {
    ShowStill(BALL_REST_FRAME);
}

void AClumpetBall::StartRising() {
    state = CLUMPET_BALL_WAITING;
    waitTicks = 0;
}

void AClumpetBall::StartClimbing() {
    state = CLUMPET_BALL_CLIMBING;
    waitTicks = 0;
}

// A from of -1 means the ball is not on the board yet, and the entry is left to the caller.
// Otherwise target must be free, since its entry is overwritten.
void AClumpetBall::FlyToCell(double speed, int32_t target, int32_t from) {
    if (from == target)
        return;
    targetCell = target;
    Point t = owner->CellToPixel(target);
    double vx = 0, vy = 0;
    AGameClumpet::VelocityToward(static_cast<int>(x), static_cast<int>(y), static_cast<int>(t.x),
                                 static_cast<int>(t.y), speed, &vx, &vy);
    SetVelocity(vx, vy, velZ);
    // The board names the ball in its new cell as soon as it starts to move.
    if (from != -1) {
        owner->board[target] = owner->board[from];
        owner->board[from] = nullptr;
    }
}

void AClumpetBall::Climb() {
    const int32_t c = owner->PixelToCell(x, y);
    // The jump of two rows needs both upper neighbours free as well and runs at twice the speed.
    // Failing that, the right neighbour goes before the left; with neither free the state stays
    // and Tick goes on counting.
    if (owner->IsCellFree(x, y, CLUMPET_DIR_UP_RIGHT) && owner->IsCellFree(x, y, CLUMPET_DIR_UP_LEFT) &&
        owner->IsCellFree(x, y, CLUMPET_DIR_UP_TWO)) {
        FlyToCell(2 * CLUMPET_FLY_SPEED, owner->NeighbourCell(c, CLUMPET_DIR_UP_TWO), c);
        state = CLUMPET_BALL_MOVING_UP;
    } else if (owner->IsCellFree(x, y, CLUMPET_DIR_UP_RIGHT)) {
        state = CLUMPET_BALL_MOVING_UP;
        FlyToCell(CLUMPET_FLY_SPEED, owner->NeighbourCell(c, CLUMPET_DIR_UP_RIGHT), c);
    } else if (owner->IsCellFree(x, y, CLUMPET_DIR_UP_LEFT)) {
        state = CLUMPET_BALL_MOVING_UP;
        FlyToCell(CLUMPET_FLY_SPEED, owner->NeighbourCell(c, CLUMPET_DIR_UP_LEFT), c);
    }
}

// The target is within one step: the ball lands exactly on it.
void AClumpetBall::Arrive() {
    waitTicks = 0;
    Point t = owner->CellToPixel(targetCell);
    const double nx = x + velX, ny = y + velY;
    const double toTarget = (t.x - x) * (t.x - x) + (t.y - y) * (t.y - y);
    const double toNext = (nx - x) * (nx - x) + (ny - y) * (ny - y);
    // Both are squared distances. A ball 5 pixels away at speed 7.001 has 25 against about 49 and
    // lands; at 10 pixels, 100 against 49, it flies on.
    if (toTarget > toNext)
        return;
    MoveTo(t.x, t.y, z);
    SetVelocity(0, 0, 0);
    // A ball that moved up looks for the next gap at once, with its wait count back at 0; one that
    // flew in rests.
    state = state == CLUMPET_BALL_MOVING_UP ? CLUMPET_BALL_CLIMBING : CLUMPET_BALL_REST;
}

void AClumpetBall::Wait() {
    // Eight tries are allowed; the ninth in a row puts the ball to rest.
    if (++waitTicks > CLUMPET_WAIT_LIMIT) {
        state = CLUMPET_BALL_REST;
        return;
    }
    if (!owner->IsCellFree(x, y, CLUMPET_DIR_UP))
        return;
    state = CLUMPET_BALL_RISING;
    SetVelocity(velX, -CLUMPET_FLY_SPEED, velZ);
    const int32_t c = owner->PixelToCell(x, y);
    owner->board[c - CLUMPET_BOARD_COLUMNS] = this;
    // The old cell is cleared only while it still names this ball, so an entry written there for
    // another ball survives.
    if (owner->board[c] == this)
        owner->board[c] = nullptr;
    MoveBy(0, -CLUMPET_FLY_SPEED, 0);
}

void AClumpetBall::Tick(uint32_t now) {
    // The appear animation ends on the resting frame. A ball that rests there already (its rate
    // is 0) is not shown it again: that would change nothing but cost every step of a full board.
    if (currentFrame == BALL_APPEAR_END_FRAME && fps != 0) {
        ShowFrame(BALL_REST_FRAME, true);
        fps = 0;
    }
    // A ball without an owner has no board to move on and only runs its clip.
    if (owner != nullptr) {
        switch (state) {
        case CLUMPET_BALL_FLYING_IN:
        case CLUMPET_BALL_MOVING_UP:
            Arrive();
            break;
        case CLUMPET_BALL_CLIMBING:
            if (++waitTicks > CLUMPET_WAIT_LIMIT)
                state = CLUMPET_BALL_REST;
            else
                Climb();
            break;
        case CLUMPET_BALL_RISING: {
            waitTicks = 0;
            const int32_t s = owner->SnapRowY(static_cast<int32_t>(x), static_cast<int32_t>(y));
            // velY is negative while rising, so this asks whether more than one step is left: at
            // 7.001 a ball 10 pixels below the row goes on, one 5 pixels below is set on it.
            if (y - s > -velY)
                break;
            state = CLUMPET_BALL_WAITING;
            SetVelocity(0, 0, 0);
            MoveTo(x, s, z);
            // Trying the next row in the same step lets a ball rise through several free rows
            // without a stop.
            Wait();
            break;
        }
        case CLUMPET_BALL_WAITING:
            Wait();
            break;
        default:
            break;
        }
    }
    OClip::Tick(now);
}

void AGameClumpet::VelocityToward(int x0, int y0, int x1, int y1, double speed, double* vx, double* vy) {
    const auto sign = [](int v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
    if (x1 == x0) {
        *vx = 0;
        *vy = sign(y1 - y0) * speed;
        return;
    }
    // The speed along the line is speed.
    const double k = std::fabs(static_cast<double>(y1 - y0) / (x1 - x0));
    const double ax = std::sqrt(speed * speed / (k * k + 1));
    *vx = sign(x1 - x0) * ax;
    *vy = sign(y1 - y0) * ax * k;
}
