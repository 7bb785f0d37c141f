/*
 * Holds what the figures share: making balls, the flags a player's request sets, the slide and
 * rise steps of the square board, and the handover to the board. A subclass's Create calls
 * BeginCreate and then AddBall for each ball; its Tick turns the flags into changes of x and y,
 * from which Place positions the balls. Until they lock, the balls belong to the figure's list and
 * are not in the owner's cells. LockInto empties that list, and an empty list makes most requests
 * return at once.
 */
#include "games/floatrix/AFloatrixFigure.h"

#include "engine/SoundEffects.h"
#include "games/BallFrames.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AGameFloatrix.h"
#include "platform/Random.h"
#include "shell/SharedTables.h"

AFloatrixFigure::~AFloatrixFigure() = default;

void AFloatrixFigure::ReleaseBalls() {
    for (AFloatrixBall* ball : balls)
        ball->Release();
    balls.clear();
}

void AFloatrixFigure::GetColors(int32_t* c0, int32_t* c1, int32_t* c2) const {
    int32_t* out[3] = {c0, c1, c2};
    // A figure of two balls gives -1 for the third, the value AddBall takes as a request for a
    // random colour.
    for (size_t i = 0; i < 3; ++i)
        *out[i] = i < balls.size() ? balls[i]->color : -1;
}

bool AFloatrixFigure::AnyAppearing() const {
    for (const AFloatrixBall* ball : balls)
        if (ball->motion == MOTION_APPEARING)
            return true;
    return false;
}

void AFloatrixFigure::RiseWhenReady() {
    if (!riseRequested || AnyAppearing())
        return;
    riseRequested = 0;
    // The nudge moves the figure just off its row line: from 64 it goes to 63.9, so SnapY then
    // yields the line above as the one to reach.
    y -= 0.1;
    rising = 1;
}

void AFloatrixFigure::BeginCreate(AGameFloatrix* game, double px, double py, bool preview,
                                  int32_t spawnCell) {
    ReleaseBalls();
    movingLeft = movingRight = rising = riseRequested = landed = 0;
    // Reset for each new figure, since FastMove may have raised it for the last one.
    speed = FIGURE_RISE_SPEED;
    owner = game;
    if (preview) {
        x = px;
        y = py;
    } else {
        Point p = game->CellToPoint(spawnCell);
        x = p.x;
        y = p.y;
    }
}

bool AFloatrixFigure::AddBall(int32_t colour, bool preview, double bx, double by, double z,
                              int32_t appearFps) {
    AFloatrixBall* source = nullptr;
    if (colour == -1) {
        // At least 1, which keeps the remainder below from dividing by zero when no colours are
        // left.
        int32_t slots = owner->colorsLeft > 0 ? owner->colorsLeft : 1;
        source = owner->colorSlots[plat::Rand15() % slots];
    } else {
        // A named colour counts only while its template is in one of the slots; otherwise the
        // first slot stands in, and the red template if that slot is empty.
        for (AFloatrixBall* slot : owner->colorSlots)
            if (slot != nullptr && colour >= 0 && colour < kBallColors &&
                slot == gFloatrixBallTemplates[colour]) {
                source = slot;
                break;
            }
        if (source == nullptr)
            source = owner->colorSlots[0];
    }
    if (source == nullptr)
        source = static_cast<AFloatrixBall*>(gFloatrixBallTemplates[BALL_RED]);
    AFloatrixBall* ball = AFloatrixBall::CloneFor(source, owner);
    bool free = true;
    if (!preview && !owner->IsFree(bx, by, FD_SELF)) {
        int32_t cell = owner->PointToCell(bx, by);
        if (AFloatrixBall* blocker = owner->BallAt(cell)) {
            // The cell is emptied before the burst, so the board no longer holds the ball that is
            // going away.
            owner->cells[cell] = nullptr;
            owner->BurstBall(blocker);
        }
        free = false;
    }
    ball->MoveTo(bx, by, preview ? -2 : z);
    if (preview) {
        ball->ShowFrame(FLOATRIX_PREVIEW_FRAME, true);
        ball->fps = 0;
        // A preview skips MOTION_APPEARING and shows a still frame.
        ball->motion = MOTION_IDLE;
    } else {
        ball->ShowFrame(BALL_FIRST_FRAME, true);
        ball->fps = appearFps;
        ball->motion = MOTION_APPEARING;
    }
    ball->SetVisible(true);
    ball->figureMark = 1;
    ball->SetVelocity(0, 0, 0);
    owner->AddGraph(ball);
    balls.push_back(ball);
    return free;
}

void AFloatrixFigure::FastMove() {
    if (balls.empty())
        return;
    movingLeft = movingRight = riseRequested = 0;
    // Half a column is added to reach the nearer one: with columns at 64 and 96, an x of 70 gives
    // 86 and goes back to 64, while 85 gives 101 and goes on to 96.
    Point p = owner->CellToPoint(owner->PointToCell(x + 16, y));
    x = p.x;
    y = p.y;
    speed = FIGURE_FAST_SPEED;
    // Does nothing for a figure already rising, which still gets the higher speed.
    StartRising();
}

// Relies on the 0.1 nudge from SlideSquare to find the right column. Leftward from 64, x starts at
// 63.9 and SnapX gives 32; ten steps of 3.01 reach 33.8, and the eleventh would pass 32, so x is
// set to exactly 32.
void AFloatrixFigure::SlideColumn() {
    if (movingLeft) {
        int32_t c = owner->SnapX(static_cast<int32_t>(x));
        if (x - FIGURE_SLIDE_STEP < c) {
            x = c;
            movingLeft = 0;
        } else {
            x -= FIGURE_SLIDE_STEP;
        }
    } else if (movingRight) {
        int32_t c = owner->SnapX(static_cast<int32_t>(x)) + 32;
        if (x + FIGURE_SLIDE_STEP > c) {
            x = c;
            movingRight = 0;
        } else {
            x += FIGURE_SLIDE_STEP;
        }
    }
}

void AFloatrixFigure::SlideSquare(bool left) {
    // A slide in the other direction does not block the request, so a slide can be reversed
    // halfway.
    if (landed || balls.empty() || (left ? movingLeft : movingRight))
        return;
    for (AFloatrixBall* ball : balls) {
        if (ball->motion == MOTION_APPEARING)
            return;
        if (!owner->IsFree(ball->x, ball->y, left ? FD_LEFT : FD_RIGHT))
            return;
        // A ball standing on a row line also needs the diagonal cell above, into which it may be
        // rising while it slides.
        if (ball->IsRowAligned() && !owner->IsFree(ball->x, ball->y, left ? FD_UP_LEFT : FD_UP_RIGHT))
            return;
    }
    x += left ? -0.1 : 0.1;
    movingLeft = left;
    movingRight = !left;
}

void AFloatrixFigure::StartRisingSquare() {
    if (landed || balls.empty() || rising)
        return;
    if (AnyAppearing()) {
        riseRequested = 1;
        return;
    }
    bool free = owner->IsFree(x, y, FD_UP);
    // While sliding, the figure overlaps two columns, and x falls in the left one.
    if (Sliding())
        free = free && owner->IsFree(x, y, FD_UP_RIGHT);
    if (free) {
        y -= 0.1;
        rising = 1;
    } else {
        landed = 1;   // the next Tick locks it when no slide runs
    }
}

// Expects one cell per ball, in the order of balls, and puts the balls there without testing
// whether the cells are free.
void AFloatrixFigure::LockInto(const std::vector<int32_t>& cellsOfBalls) {
    if (balls.empty())
        return;
    PlaySoundEffect(SOUND_LANDING);
    for (size_t i = 0; i < balls.size(); ++i) {
        AFloatrixBall* ball = balls[i];
        int32_t cell = cellsOfBalls[i];
        Point p = owner->CellToPoint(cell);
        ball->MoveTo(p.x, p.y, 0);
        ball->SetVelocity(0, 0, 0);
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->fps = 0;
        ball->motion = MOTION_IDLE;
        owner->PutBall(cell, ball);
    }
    balls.clear();   // the board owns them now; figureMark stays
}

void AFloatrixFigure::LandedStep(bool freeAbove) {
    if (!landed || Sliding())
        return;
    if (freeAbove) {
        // A slide brought it under a free cell.
        y -= 0.1;
        rising = 1;
        movingLeft = movingRight = landed = 0;
        return;
    }
    // Cleared before Lock, so the reused figure carries no request over to its next balls.
    movingLeft = movingRight = rising = riseRequested = landed = 0;
    Lock();
    owner->matchRequest = 1;
}
