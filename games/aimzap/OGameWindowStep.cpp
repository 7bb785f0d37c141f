// The game step: the flight of a shot along its way points, the landing, bursts, drops, the
// one-row shifts and new rows after misses, the settle test and the rotation of the next ball.
#include <algorithm>
#include <cmath>
#include "engine/SoundEffects.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "platform/Random.h"
#include "shell/DialogParts.h"
#include "shell/OKillBall.h"
#include "shell/ScoreCap.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

// Advances the game by one step per Tick: StepGame deals with leaving, the rotation and the flying
// shot, then with the board while boardBusy is set. Land judges a shot and either hands a matched
// group to the bursts or counts a miss. StepBusyBoard works off the drop, burst, fill and shift
// queues, and SettleStep clears boardBusy once they are done and no ball is moving. Settling can
// start more work, such as falling balls or new rows, which sets boardBusy again; only when
// nothing is left does the next ball move to the cannon.
constexpr double kStill = 0.00001;
constexpr double kShiftSpeed = 20.0;
constexpr uint32_t kBlinkPeriod = 4000;
constexpr uint32_t kRowDropPause = 500;
constexpr int32_t kDropCountdown = 3;
constexpr int kMaxFalling = 4;
constexpr int kFillsPerStep = 2;
constexpr int32_t kFallDistance = 32;

double Squared(double dx, double dy) {
    return dx * dx + dy * dy;
}

int Truncated(double v) {
    return static_cast<int>(v);
}

} // namespace

void OGameWindow::Tick(uint32_t now) {
    if (createFailed || closed)
        return;
    tickRate = AIM_STEP_RATES[std::clamp(speedLevel, 0, 4)];
    // A paused game stands still behind its question; only the base's pause display runs.
    if (!paused && !StepGame(now))
        return;
    // DropStep has compared the last count with kMaxFalling by now, so the zeroing has to stay
    // behind StepGame.
    gFallingBalls = 0;
    gLiveKillBalls = 0;
    AGameWindow::Tick(now);
}

// False makes Tick leave out the base's step: the window is closing, or the game has just been
// lost and its final explosion set up.
bool OGameWindow::StepGame(uint32_t now) {
    if (leaveConfirmed && initialFill) {
        // Leaving while the first rows fill in: the game is saved as not started.
        leaveConfirmed = 0;
        gameStarted = 0;
        SaveGame();
        closeAllowed = 1;
        closed = 1;
        RequestScreenClose(this, gScreenAfterClose);
        return false;
    }
    // While the copy made by RotateNextBall vanishes, shots and board wait. Afterwards nextShown
    // has to be cleared before CreateNextBall, which does nothing while it is set.
    if (rotating) {
        if (nextBall == nullptr || !nextBall->vanishing) {
            rotating = 0;
            ReleaseBall(nextBall);
            nextShown = 0;
            CreateNextBall(-1);
        }
        return true;
    }
    // The unsigned difference stays right when now wraps past its highest value.
    if (now - lastBlinkTime > kBlinkPeriod) {
        lastBlinkTime = now;
        if (gEffectsOn)
            BlinkOneBall();
    }
    // Land stores the time of the miss that brings new rows; the board stands still for
    // kRowDropPause before they come. Zero means that no pause is running.
    if (rowDropTime != 0) {
        if (now - rowDropTime < kRowDropPause)
            return true;
        rowDropTime = 0;
    }
    if (cannonBall != nullptr && cannonBall->motion == BALL_FLYING && Fly(now))
        return false;
    if (boardBusy)
        return StepBusyBoard();
    if (leaveConfirmed && !leaveNow)
        LeaveAtRest();
    return true;
}

void OGameWindow::BlinkOneBall() {
    int occupied = 0;
    for (int i = 0; i < AIM_CELLS; ++i)
        occupied += board[i] != nullptr;
    // An empty board has no ball to choose.
    if (occupied == 0)
        return;
    // k counts occupied cells only: with three balls and k at 1, the first ball lowers it to 0 and
    // the second is chosen. If the chosen ball is not at rest, no ball blinks this time.
    int k = plat::Rand15() % occupied;
    for (int i = 0; i < AIM_CELLS; ++i) {
        if (board[i] == nullptr || k-- != 0)
            continue;
        if (board[i]->motion == BALL_RESTING)
            board[i]->StartBlink();
        return;
    }
}

// True only when the landing lost the game. The tests below are not alternatives: removing a way
// point in one can let the next one act in the same step.
bool OGameWindow::Fly(uint32_t now) {
    OBall* ball = cannonBall;
    if (wayPoints.size() > 2) {
        const Point w = wayPoints.front();
        // Way points before the last two are bounces. Turning velX round and placing the ball
        // exactly on the point keeps small errors from adding up over several bounces.
        if (std::fabs(ball->x - w.x) < 10 && std::fabs(ball->y - w.y) < 10) {
            ball->SetVelocity(-ball->velX, ball->velY, ball->velZ);
            ball->MoveTo(w.x, w.y, 0);
            wayPoints.pop_front();
            PlaySoundEffect(SOUND_BOUNCE);
        }
    }
    if (wayPoints.size() == 2) {
        const Point w = wayPoints.front();
        // The last but one point is where braking begins; it is passed by distance alone, without
        // a change of direction.
        if (std::trunc(Squared(ball->x - w.x, ball->y - w.y)) < AIM_APPROACH_D2)
            wayPoints.pop_front();
    }
    if (wayPoints.size() == 1) {
        const Point w = wayPoints.front();
        const double d2 = Squared(ball->x - w.x, ball->y - w.y);
        double vx = 0, vy = 0;
        // The ball is aimed afresh in each step, at a speed that follows the remaining distance,
        // until it is within 6 pixels on both axes.
        VelocityToward(Truncated(ball->x), Truncated(ball->y), Truncated(w.x), Truncated(w.y), ApproachSpeed(d2),
                       vx, vy);
        ball->SetVelocity(vx, vy, 0);
        if (std::fabs(ball->x - w.x) < 6 && std::fabs(ball->y - w.y) < 6)
            return Land(now);
    }
    return false;
}

bool OGameWindow::Land(uint32_t now) {
    wayPoints.clear();
    OBall* landed = cannonBall;
    // From here the ball belongs to its cell or has been released, so the cannon must not point to
    // it any more.
    cannonBall = nullptr;
    groupSize = 0;
    burstQueue.clear();
    // groupSize stays 0 on this path, so the code below takes the shot as unmatched.
    if (targetCell < 0) {
        // No free cell is left: the shot bursts where it stopped, and a landing never overwrites a
        // ball. It counts as a miss.
        if (gEffectsOn)
            BurstAt(landed);
        landed->Release();
    } else {
        landed->MoveTo(CellX(targetCell), CellY(targetCell), 0);
        landed->SetVelocity(0, 0, 0);
        landed->motion = BALL_RESTING;
        board[targetCell] = landed;
        FloodFill(targetCell % AIM_COLUMNS, targetCell / AIM_COLUMNS, landed->color);
    }
    const bool matched = groupSize >= 3;
    if (matched) {
        shotResult = SHOT_MATCHED;
        // Resets the combo, so that the group's first burst pays 10 again.
        AddScore(SCORE_NONE);
    } else {
        PlaySoundEffect(SOUND_LANDING);
        // Without this, cells queued for a group of fewer than three would still burst.
        burstQueue.clear();
        bool bottomTaken = false;
        for (int i = AIM_BOTTOM_ROW_FIRST; i < AIM_CELLS; ++i)
            bottomTaken = bottomTaken || board[i] != nullptr;
        if (bottomTaken) {
            // The early return skips the loop that normally clears the marks, so they are cleared
            // here.
            for (int i = 0; i < AIM_CELLS; ++i)
                if (board[i] != nullptr)
                    board[i]->marked = 0;
            HideNextBall();
            endPhase += 1;
            BeginGameOver();
            boardBusy = 1;
            return true;
        }
        missesLeft -= 1;
        if (missesLeft <= 0) {
            // Fewer colours bring more rows: one with six colours left, five with two.
            ScheduleRowDrop(7 - colorsLeft);
            rowDropTime = now;
            // Each round of misses is one shorter than the last. At skill 0 with six colours the
            // allowance runs 6, 5, 4, 3, 2, 1 and then starts again at 6.
            missAllowance -= 1;
            if (missAllowance < 1)
                missAllowance = std::max(1, colorsLeft - 2 * skill);
            missesLeft = missAllowance;
            // Any result but SHOT_NONE keeps the rotation below from running; SettleStep does it
            // after the rows have come in.
            shotResult = SHOT_ROWS_DUE;
        }
    }
    for (int i = 0; i < AIM_CELLS; ++i) {
        OBall* ball = board[i];
        if (ball == nullptr)
            continue;
        if (matched && ball->marked) {
            ball->scoreKind = SCORE_BURST;
            boardBusy = 1;
        }
        ball->marked = 0;
    }
    if (matched) {
        // The matched balls are still on the board and count as in play, so their colour can leave
        // only at the test in SettleStep. The zero countdown lets the first burst come with the
        // next BurstStep.
        EliminateColours();
        burstCountdown = 0;
    }
    if (nextBall != nullptr)
        nextBall->SetVisible(true);
    // After a plain miss the board has nothing to settle, so the turn ends here. If
    // EliminateColours schedules rows, boardBusy is set and the rotation is left to SettleStep.
    if (!boardBusy && shotResult == SHOT_NONE) {
        EliminateColours();
        burstCountdown = 0;
        if (!boardBusy)
            RotateNextBall();
    }
    return false;
}

bool OGameWindow::StepBusyBoard() {
    DropStep();
    BurstStep();
    FillStep();
    bool shifted = false;
    if (ShiftStep(shifted))
        return false;
    // RowDropStep has to come before SettleStep, which tests neither shiftList nor rowDropPending.
    // A new shift pass ends the step here, as the board would otherwise look settled before its
    // first ball moves.
    if (!shifted && RowDropStep())
        return true;
    SettleStep();
    return true;
}

void OGameWindow::DropStep() {
    // The countdown is tested last, so it runs only while balls are queued and fewer than four are
    // falling. From 3 it lets the next ball go on the fourth such call.
    if (!(gFallingBalls < kMaxFalling && !dropQueue.empty() && dropCountdown-- == 0))
        return;
    const int i = dropQueue.front();
    dropQueue.pop_front();
    dropCountdown = kDropCountdown;
    OBall* ball = board[i];
    // The final explosion may have taken the ball already.
    if (ball == nullptr)
        return;
    if (endPhase == 0)
        AddScore(ball->scoreKind);
    if (gEffectsOn)
        ball->StartFall(kFallDistance);
    else
        ball->Release();
    board[i] = nullptr;
}

void OGameWindow::BurstStep() {
    if (!(!burstQueue.empty() && burstCountdown-- == 0))
        return;
    const int i = burstQueue.front();
    burstQueue.pop_front();
    burstCountdown = removeInterval;
    if (endPhase != 0) {
        // endPhase is 1 when the explosion begins, so four balls burst with old at 1 to 4. The
        // fifth turn finds 5, declares the game over and puts its cell back; later turns find
        // gameOver set and go on bursting.
        const int32_t old = endPhase++;
        if (old > 4 && !gameOver) {
            DeclareGameOver();
            burstQueue.push_front(i);
            return;
        }
    }
    if (OBall* ball = board[i]) {
        if (gEffectsOn)
            BurstAt(ball);
        if (endPhase == 0) {
            AddScore(ball->scoreKind);
            PlaySoundEffect(SOUND_BURST);
        }
        ball->Release();
        board[i] = nullptr;
    }
    // An end explosion of fewer than five balls ends the game with its last burst.
    if (endPhase != 0 && burstQueue.empty() && !gameOver)
        DeclareGameOver();
}

// Both callers test gameOver first, so this runs once in a game. The flag then stops the fills,
// the shifts, the row drops and the settling, but not the bursts and drops.
void OGameWindow::DeclareGameOver() {
    if (cannonBall != nullptr && cannonBall->visible && gEffectsOn) {
        cannonBall->SetVisible(false);
        BurstAt(cannonBall);
    }
    gameOver = 1;
    PostDeferredKey(this);
}

void OGameWindow::FillStep() {
    if (!(!fillQueue.empty() && fillCountdown-- == 0 && !gameOver))
        return;
    for (int n = 0; n < kFillsPerStep && !fillQueue.empty(); ++n) {
        const int i = fillQueue.front();
        fillQueue.pop_front();
        // A cell already taken is skipped but still uses up one of the two fills of this step.
        if (board[i] != nullptr)
            continue;
        // Only slots below colorsLeft are drawn, so new rows do not bring back a colour that has
        // left.
        OBall* ball = OBall::CloneFor(colorSlots[RandomSlot()], this);
        ball->MoveTo(CellX(i), CellY(i), 0);
        ball->fps = BALL_ANIMATION_FPS;
        ball->ShowFrame(BALL_FIRST_FRAME, true);
        ball->motion = BALL_APPEARING;
        AddGraph(ball);
        board[i] = ball;
        if (fillQueue.size() % (AIM_COLUMNS / 2) == 0)
            PlaySoundEffectNoInterrupt(SOUND_NEW_BALLS);
    }
    // From now on SettleStep can settle the board, and a confirmed leave goes through LeaveAtRest
    // instead of saving the game as not started.
    if (fillQueue.empty())
        initialFill = 0;
    fillCountdown = AIM_FILL_COUNTDOWN;
}

// Moves at most one ball per call. True means the pile reached the bottom row; shifted tells that
// an entry was used, even for an empty cell, and holds RowDropStep back for this step.
bool OGameWindow::ShiftStep(bool& shifted) {
    if (!(!shiftList.empty() && !gameOver && burstQueue.empty()))
        return false;
    shifted = true;
    // The list runs from the top row down, so taking from its end moves the lowest row first. Each
    // ball thus finds the cell below it vacated; in the other order it would overwrite a ball.
    const int i = shiftList.back();
    shiftList.pop_back();
    OBall* ball = board[i];
    if (ball == nullptr)
        return false;
    ball->motion = BALL_SHIFTING;
    double vx = 0, vy = 0;
    VelocityToCell(Truncated(ball->x), Truncated(ball->y), i + AIM_COLUMNS, kShiftSpeed, vx, vy);
    ball->SetVelocity(vx, vy, 0);
    // Balls of one row share a y, so the sound plays once for each row and not for each ball.
    if (Truncated(ball->y) != lastShiftY) {
        PlaySoundEffect(SOUND_NEW_BALLS);
        lastShiftY = Truncated(ball->y);
    }
    if (i + AIM_COLUMNS >= AIM_BOTTOM_ROW_FIRST) {
        // The pile reached the bottom row: the game ends; the ball stays registered in its cell.
        rowDropPending = 0;
        boardBusy = 1;
        shiftList.clear();
        HideNextBall();
        endPhase += 1;
        BeginGameOver();
        return true;
    }
    // The ball is entered in its new cell before it gets there; SettleStep then measures its way
    // against that cell.
    board[i + AIM_COLUMNS] = ball;
    board[i] = nullptr;
    return false;
}

// Each pass moves the pile down one row. With rowsToShift at 2, two calls build a pass and the
// third finds 0 and queues the new balls. True means that a pass was built.
bool OGameWindow::RowDropStep() {
    if (!(rowDropPending && !gameOver && burstQueue.empty()))
        return false;
    if (rowsToShift-- != 0) {
        shiftList.clear();
        for (int i = 0; i < AIM_CELLS; ++i) {
            if (board[i] != nullptr && board[i]->motion == BALL_SHIFTING) {
                // The last pass has not arrived yet: try again on the next step.
                shiftList.clear();
                // Takes back the decrement of the test above, so that the waiting call does not
                // cost a row.
                rowsToShift += 1;
                return false;
            }
            // The -1 entries keep the rows aligned for ShuffleShiftRows and are removed right
            // after it.
            shiftList.push_back(board[i] != nullptr ? i : -1);
        }
        ShuffleShiftRows();
        shiftList.erase(std::remove(shiftList.begin(), shiftList.end(), -1), shiftList.end());
        return true;
    }
    fillQueue.clear();
    // These are the top rows that the passes have just emptied.
    for (int i = 0; i < rowsToAdd * AIM_COLUMNS && i < AIM_CELLS; ++i)
        fillQueue.push_back(i);
    ShuffleCells(fillQueue);
    rowDropPending = 0;
    boardBusy = 1;
    // Makes SettleStep look for floating balls once the new rows are in, also when the rows came
    // from a lost colour and not from a miss.
    shotResult = SHOT_ROWS_DUE;
    return false;
}

void OGameWindow::SettleStep() {
    bool settled = true;
    for (int i = 0; i < AIM_CELLS; ++i) {
        OBall* ball = board[i];
        if (ball == nullptr || (ball->motion != BALL_FLYING && ball->motion != BALL_SHIFTING))
            continue;
        // A ball that arrives in this very pass still counts as moving, so the board settles one
        // call later at the earliest.
        settled = false;
        const double cx = CellX(i), cy = CellY(i);
        const double d2 = std::trunc(Squared(ball->x - cx, ball->y - cy));
        // Close to its cell a ball is slowed and aimed again, and within 10 pixels on both axes it
        // is put exactly in place with no velocity.
        if (d2 < AIM_APPROACH_D2 && (std::fabs(ball->velX) > kStill || std::fabs(ball->velY) > kStill)) {
            double vx = 0, vy = 0;
            VelocityToward(Truncated(ball->x), Truncated(ball->y), Truncated(cx), Truncated(cy), ApproachSpeed(d2),
                           vx, vy);
            ball->SetVelocity(vx, vy, 0);
            if (std::fabs(ball->x - cx) < 10 && std::fabs(ball->y - cy) < 10) {
                ball->SetVelocity(0, 0, 0);
                ball->MoveTo(cx, cy, 0);
            }
        }
        if (ball->currentFrame == BALL_APPEAR_END_FRAME) {
            ball->ShowFrame(BALL_REST_FRAME, true);
            ball->fps = 0;
            // A ball still travelling changes to the resting frame but keeps its motion, and so
            // keeps the board unsettled.
            if (std::fabs(ball->velX) < kStill && std::fabs(ball->velY) < kStill)
                ball->motion = BALL_RESTING;
        }
    }
    if (!settled || !burstQueue.empty() || !fillQueue.empty() || !dropQueue.empty() || gameOver || initialFill)
        return;
    boardBusy = 0;
    // If balls are to fall, boardBusy is set again and this call ends below. The next settling
    // finds SHOT_NONE and goes on to the colours, which are thus tested after the fallen balls
    // have left.
    if (shotResult != SHOT_NONE) {
        AddScore(SCORE_NONE);
        dropCountdown = 0;
        DropFloatingBalls();
        if (!dropQueue.empty())
            boardBusy = 1;
        shotResult = SHOT_NONE;
    }
    if (boardBusy)
        return;
    if (leaveConfirmed && !leaveNow)
        LeaveAtRest();
    EliminateColours();
    burstCountdown = 0;
    if (!boardBusy)
        RotateNextBall();
}

bool OGameWindow::ScheduleRowDrop(int n) {
    // The counts are replaced, not added up: a second call before the rows have come leaves only
    // its own n.
    rowsToShift = n;
    rowsToAdd = n;
    rowDropPending = 1;
    boardBusy = 1;
    return true;
}

void OGameWindow::ShuffleShiftRows() {
    // The swaps index whole rows, so they need one entry for every cell. They stay within a row,
    // which keeps the lower rows first in ShiftStep.
    if (shiftList.size() < static_cast<size_t>(AIM_CELLS))
        return;
    for (int r = 0; r < AIM_ROWS; ++r) {
        for (int n = 0; n < AIM_COLUMNS * 2; ++n) {
            const int a = plat::Rand31() % AIM_COLUMNS;
            const int b = plat::Rand31() % AIM_COLUMNS;
            std::swap(shiftList[r * AIM_COLUMNS + a], shiftList[r * AIM_COLUMNS + b]);
        }
    }
}

void OGameWindow::DropFloatingBalls() {
    // Balls that this flood from the top row leaves unmarked hang from nothing and are queued
    // below, lowest row first.
    for (int column = 0; column < AIM_COLUMNS; ++column)
        FloodFill(column, 0, -1);
    dropQueue.clear();
    for (int i = AIM_CELLS - 1; i >= 0; --i) {
        OBall* ball = board[i];
        if (ball == nullptr)
            continue;
        if (!ball->marked) {
            dropQueue.push_back(i);
            // Only a matched shot pays for falling balls; after new rows they keep the kind they
            // had.
            if (shotResult == SHOT_MATCHED)
                ball->scoreKind = SCORE_DROP;
        }
        ball->marked = 0;
    }
    // With an empty top row nothing can hang, so the board counts as cleared although queued balls
    // are still in their cells. endPhase stays 0, so DropStep still scores them.
    bool topTaken = false;
    for (int i = 0; i < AIM_COLUMNS; ++i)
        topTaken = topTaken || board[i] != nullptr;
    if (!topTaken && !gameOver && fillQueue.empty()) {
        AddCapped(score, kBoardClearedBonus);
        AddCapped(bonusTotal, kBoardClearedBonus);
        AddScore(SCORE_SHOW);
        gameOver = 1;
        PlaySoundEffect(SOUND_BOARD_CLEARED);
        PostDeferredKey(this);
    }
}

void OGameWindow::CreateCannonBall(int slot) {
    if (cannonBall != nullptr)
        return;
    // A slot not in play, such as the -1 the game step passes to CreateNextBall, means a random
    // one.
    if (slot < 0 || slot >= colorsLeft)
        slot = RandomSlot();
    cannonBall = OBall::CloneFor(colorSlots[slot], this);
    cannonBall->MoveTo(AIM_CANNON_X, AIM_CANNON_Y, 0);
    cannonBall->SetVisible(false);
    cannonBall->StartAppear();
    AddGraph(cannonBall);
}

void OGameWindow::CreateNextBall(int slot) {
    if (nextShown)
        return;
    if (slot < 0 || slot >= colorsLeft)
        slot = RandomSlot();
    nextBall = OBall::CloneFor(colorSlots[slot], this);
    nextBall->MoveTo(AIM_NEXT_X, AIM_NEXT_Y, 0);
    nextBall->ShowFrame(BALL_FIRST_FRAME, true);
    nextBall->fps = BALL_ANIMATION_FPS;
    nextBall->motion = BALL_APPEARING;
    AddGraph(nextBall);
    nextShown = 1;
}

// The next ball itself becomes the cannon ball, while a copy vanishes in its old place. StepGame
// sees rotating, waits for the copy and then creates the new next ball.
void OGameWindow::RotateNextBall() {
    if (!rotating) {
        if (nextBall == nullptr) {
            nextShown = 0;
            CreateNextBall(-1);
        }
        cannonBall = nextBall;
        nextBall = nullptr;
        // The copy that vanishes in the next-ball place; a colour no longer in play shows slot 0.
        const int slot = SlotOf(cannonBall);
        nextBall = OBall::CloneFor(colorSlots[slot < 0 ? 0 : slot], this);
        nextBall->MoveTo(AIM_NEXT_X, AIM_NEXT_Y, 0);
        nextBall->ShowFrame(BALL_REST_FRAME, true);
        nextBall->fps = 0;
        nextBall->motion = BALL_RESTING;
        AddGraph(nextBall);
        rotating = 1;
        nextBall->StartVanish();
        cannonBall->MoveTo(AIM_CANNON_X, AIM_CANNON_Y, 0);
        cannonBall->SetVisible(true);
        cannonBall->StartAppear();
    }
    ShowShotsLeft();
}

int OGameWindow::RandomSlot() const {
    // Some colour is always in play; a count of none still names a slot rather than divide by it.
    return colorsLeft > 0 ? plat::Rand15() % colorsLeft : 0;
}

void OGameWindow::BurstAt(OBall* ball) {
    SpawnKillBalls(this, Truncated(ball->x), Truncated(ball->y), 6, ball->color, 0, 0);
}
