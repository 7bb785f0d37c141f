// One step of a rising-figures game and the rules it runs: matching passes after a figure locks,
// bursts one ball at a time, scoring, colour elimination, pushes of the pile, new balls, the next
// figure and the end of a game.
#include <algorithm>
#include <cmath>
#include "engine/SoundEffects.h"
#include "games/BallFrames.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AFloatrixFigure.h"
#include "games/floatrix/AGameFloatrix.h"
#include "platform/Messages.h"
#include "platform/Random.h"
#include "shell/DialogParts.h"
#include "shell/OKillBall.h"
#include "shell/ScoreCap.h"
#include "shell/SharedTables.h"

// Multiplies the 10 points of a burst and grows by one with each scored burst, until AddScore(0)
// sets it back to 1 for a new figure.
int32_t gFloatrixCombo = 1;

namespace {

constexpr uint32_t kWinkPeriod = 4000;    // ms
constexpr int32_t kQuietWait = 6;         // ticks between matching steps
constexpr int32_t kBurstSize = 6;         // particle size frame
constexpr int32_t kBoardClearedBonus = 6000;
constexpr int32_t kFillBatch = 3;

} // namespace

// The particles take their place and colour from the ball, so they are made before it is released.
// The caller must already have taken the ball out of its cell, or the cell would keep a released
// ball.
void AGameFloatrix::BurstBall(AFloatrixBall* ball) {
    SpawnKillBalls(this, static_cast<int32_t>(ball->x), static_cast<int32_t>(ball->y), kBurstSize,
                   ball->color, 0, 0);
    ball->Release();
}

void AGameFloatrix::PutBall(int32_t cell, AFloatrixBall* ball) {
    if (cell < 0 || cell >= FLOATRIX_BOARD_CELLS) {
        BurstBall(ball);
        return;
    }
    // A ball that already holds this cell may be put there again without bursting itself.
    if (cells[cell] != nullptr && cells[cell] != ball) {
        // A push moved a board ball into the cell the figure overlapped: the figure's ball goes.
        BurstBall(ball);
        return;
    }
    cells[cell] = ball;
}

Point AGameFloatrix::PreviewPoint() const {
    switch (figureKind) {
    case FIGURE_DEUCE:
        return Point{633, 375};
    case FIGURE_TRIAD:
        return Point{620, 378};
    default:
        return Point{633, 364};
    }
}

bool AGameFloatrix::IsHexBoard() {
    // Only the hexagonal board has neighbours.
    return NeighborCell(0, FD_HEX_RIGHT) != -1;
}

uint8_t AGameFloatrix::FloatState() {
    return IsHexBoard() ? MOTION_ROLLING : MOTION_FLOATING;
}

// Sets the whole pile moving up. With keepAppearing, balls still appearing are left to finish.
void AGameFloatrix::SetFloatState(bool keepAppearing) {
    const bool hex = IsHexBoard();
    const uint8_t state = FloatState();
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i) {
        AFloatrixBall* ball = cells[i];
        if (ball == nullptr || (keepAppearing && ball->motion == MOTION_APPEARING))
            continue;
        if (hex && ball->figureMark)
            continue;   // the figure's balls keep their motion
        ball->motion = state;
    }
}

bool AGameFloatrix::AnyBall(uint8_t motion) const {
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
        if (cells[i] != nullptr && cells[i]->motion == motion)
            return true;
    return false;
}

bool AGameFloatrix::BoardEmpty() const {
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
        if (cells[i] != nullptr)
            return false;
    return true;
}

// Runs the figure first, then matching, held keys, bursts, the push and the fill in that order,
// and last the check for the next figure. While paused, only the base step runs.
void AGameFloatrix::Tick(uint32_t now) {
    if (createFailed || closed)
        return;
    if (!paused) {
        // A speed level outside 0 to 4 falls back to entry 1, 60 steps per second.
        tickRate = FLOATRIX_SPEEDS[speedLevel >= 0 && speedLevel <= 4 ? speedLevel : 1];
        if (currentFigure != nullptr)
            currentFigure->Tick();
        // The unsigned difference stays right when the clock wraps past its largest value.
        if (now - lastWinkTime > kWinkPeriod) {
            lastWinkTime = now;
            std::vector<int32_t> occupied;
            for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
                if (cells[i] != nullptr)
                    occupied.push_back(i);
            if (!occupied.empty()) {
                AFloatrixBall* ball = cells[occupied[plat::Rand15() % occupied.size()]];
                if (ball->motion == MOTION_IDLE)
                    ball->StartWink();
            }
        }
        // A request starts three full passes from phase 0, because balls that float into the gaps
        // of one pass can complete a group in the next. Clearing scoredSinceLock here lets the end
        // of the passes tell whether this figure scored.
        if (matchRequest) {
            matchRequest = 0;
            matchPasses = 3;
            matchPhase = 0;
            matchWait = 0;
            scoredSinceLock = 0;
        }
        // The loop goes round again only when FillStep has just ended a fill after a push, so that
        // the settling pass it sets up begins in the same tick.
        bool again = true;
        bool toBase = false;
        while (again && !toBase) {
            again = false;
            MatchStep();
            HeldKeys();
            BurstStep();
            // False means that a new row of the push was listed or is being waited for, so filling
            // and the check for the next figure are skipped in this tick.
            if (!PushStep()) {
                toBase = true;
                break;
            }
            again = FillStep();
        }
        // AfterFigure returns false only when a cleared board has just ended the game; the base
        // step is then left out for this tick.
        if (!toBase && !AfterFigure())
            return;
    }
    gLiveKillBalls = 0;
    AGameWindow::Tick(now);
}

// One pass is three phases with a wait after each: phase 0 floats the balls and looks for groups,
// phase 1 floats them again into the gaps left by bursts, phase 2 counts the pass off. Nothing
// runs while a ball is appearing or being pushed, as the cells are still changing then.
void AGameFloatrix::MatchStep() {
    if (matchPasses <= 0 || endPhase != 0 || AnyBall(MOTION_APPEARING) || AnyBall(MOTION_SHIFTING))
        return;
    if (matchWait != 0) {
        // A ball that moves, flies or waits to burst holds the count.
        const uint8_t state = FloatState();
        for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i) {
            AFloatrixBall* ball = cells[i];
            if (ball != nullptr && ball->motion != MOTION_APPEARING && ball->motion != state)
                return;
        }
        // Counts only in ticks where the loop found nothing to wait for. Matched balls are set to
        // MOTION_IDLE, which is not the float state, so phase 1 cannot begin before they have
        // burst.
        --matchWait;
        return;
    }
    switch (matchPhase) {
    case 0:
        SetFloatState(true);
        FindMatches();
        break;
    case 1:
        SetFloatState(false);
        break;
    case 2:
        --matchPasses;
        // The increment at the end turns -1 into phase 0 of the next pass.
        matchPhase = -1;
        break;
    default:
        break;
    }
    // The last pass is over: the pile comes to rest and loses its figure marks, so the next search
    // starts only from balls marked afterwards.
    if (matchPasses == 0) {
        for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i) {
            if (AFloatrixBall* ball = cells[i]) {
                ball->motion = MOTION_IDLE;
                ball->SetVelocity(0, 0, 0);
                ball->figureMark = 0;
            }
        }
        // Runs before the test for a miss, because removing a colour sets scoredSinceLock and so
        // spares the player the miss.
        EliminateColours();
        figureDone = 1;
        if (!scoredSinceLock) {
            // A new game starts at 1, so the first miss leaves 0 and the second brings a push and
            // sets 2. If nothing scores meanwhile, the settling pass after that push's fill ends
            // here too and takes 2 down to 1. The push is 1 row with six colours in play, 2 rows
            // with five.
            const int32_t m = missesLeft;
            missesLeft = m - 1;
            if (m < 1) {
                missesLeft = 2;
                SchedulePush(7 - colorsLeft);
            }
        }
    }
    matchWait = kQuietWait;
    ++matchPhase;
}

// Reads the keyboard state instead of key events, so a key held down goes on moving the figure.
// Left wins when both keys are down.
void AGameFloatrix::HeldKeys() {
    if (currentFigure == nullptr || endPhase != 0)
        return;
    const int16_t* keys = SnapshotKeys();
    // A code out of the table's range (a damaged "keys.dat") names no key.
    auto held = [keys](int32_t code) { return code >= 1 && code <= 255 && keys[code] != 0; };
    if (held(keyCodes[0])) {
        currentFigure->MoveLeft();
        // At skill 2 the figure was already set rising when it was spawned.
        if (skill != 2)
            currentFigure->StartRising();
    } else if (held(keyCodes[1])) {
        currentFigure->MoveRight();
        if (skill != 2)
            currentFigure->StartRising();
    }
}

void AGameFloatrix::BurstStep() {
    // Bursts wait until the listed balls are shifted, because the queue holds cell numbers and a
    // shift moves balls to other cells.
    if (removalQueue.empty() || !shiftList.empty())
        return;
    // The old value is tested, so an interval of 5 bursts one ball in every sixth tick: 5, 4, 3, 2
    // and 1 return, 0 bursts. FindMatches sets 0, so the first ball of a group goes at once.
    const int32_t c = removeCountdown;
    removeCountdown = c - 1;
    if (c >= 1)
        return;
    const int32_t cell = removalQueue.front();
    removalQueue.pop_front();
    // A cell whose ball is gone only leaves the queue: no points, no sound.
    if (AFloatrixBall* ball = BallAt(cell)) {
        if (endPhase == 0)
            PlaySoundEffect(SOUND_BURST);
        cells[cell] = nullptr;
        BurstBall(ball);
        if (endPhase == 0)
            AddScore(1);
    }
    if (endPhase != 0) {
        // During the end sequence endPhase counts bursts. It starts at 1, so the fifth burst finds
        // 5 and ends the game; gameOver makes sure the message is posted once.
        const int32_t e = endPhase;
        endPhase = e + 1;
        // An end sequence of fewer than five balls ends with its last burst.
        if ((e > 4 || removalQueue.empty()) && !gameOver) {
            gameOver = 1;
            PostDeferredKey(this);
        }
    }
    removeCountdown = removeInterval;
}

// Pushes the pile down one row at a time: one call lists the occupied cells, later calls shift one
// listed ball each, and after the last row the cleared top rows are queued for filling.
bool AGameFloatrix::PushStep() {
    if (!shiftList.empty()) {
        for (int32_t n = 0; n < kShiftsPerTick && !shiftList.empty(); ++n) {
            // Taken from the back, the list runs from the bottom row upward, so the cell below has
            // already been emptied when a ball is written into it.
            const int32_t cell = shiftList.back();
            shiftList.pop_back();
            AFloatrixBall* ball = BallAt(cell);
            if (ball == nullptr)
                continue;
            ball->ShiftToCell(cell + 10);
            // Balls at the same height as the last one that sounded stay silent, so a row does not
            // repeat the sound for each of its balls.
            if (static_cast<double>(lastShiftY) != ball->y) {
                PlaySoundEffect(SOUND_PILE_DOWN);
                lastShiftY = static_cast<int32_t>(ball->y);
            }
            cells[cell] = nullptr;
            // From the bottom row, cell 175 would go to 185, which is past the last cell, 179.
            if (cell + 10 < FLOATRIX_BOARD_CELLS) {
                cells[cell + 10] = ball;
            } else {
                BurstBall(ball);   // pushed out at the bottom: the game is lost
                if (!gameOver && endPhase == 0)
                    endPhase = 1;
            }
        }
        return true;
    }
    if (!pushPending)
        return true;
    if (figureDone && endPhase == 0 && BoardEmpty()) {
        // The figure cleared the board: the push of its eliminated colours would only refill it
        // before the cleared board could end the game with its bonus.
        pushPending = 0;
        return true;
    }
    // A push of 2 rows goes through here with 2, 1 and 0: the first two list a row's shift, the 0
    // ends the push.
    const int32_t p = pushRowsLeft;
    pushRowsLeft = p - 1;
    if (p != 0) {
        shiftList.clear();
        for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i) {
            if (cells[i] != nullptr && cells[i]->motion == MOTION_SHIFTING) {
                shiftList.clear();
                // Gives back the row just counted off, since balls still sliding from the previous
                // row mean that it has not started.
                ++pushRowsLeft;   // retried on the next tick
                return false;
            }
            // Empty cells go in as -1 so that the index equals the cell number, which
            // ShuffleShiftRows needs; they are removed right after the shuffle.
            shiftList.push_back(cells[i] != nullptr ? i : -1);
        }
        ShuffleShiftRows();
        shiftList.erase(std::remove(shiftList.begin(), shiftList.end(), -1), shiftList.end());
        return false;
    }
    pushPending = 0;
    // A push of 2 rows refills cells 0 to 19. If a ball fell out at the bottom, endPhase is set
    // and the game ends here instead, once the remaining rows have been pushed.
    if (endPhase == 0) {
        fillQueue.clear();
        for (int32_t i = 0; i < pushRows * 10 && i < FLOATRIX_BOARD_CELLS; ++i)
            fillQueue.push_back(i);
        ShuffleQueue(fillQueue);
    } else {
        BeginGameOver();
    }
    return true;
}

// Places up to three new balls at a time. Returns true only after the last batch of a fill that
// follows a push.
bool AGameFloatrix::FillStep() {
    if (fillQueue.empty())
        return false;
    // The old value is tested here as well: a countdown of 2 gives one batch in every third tick.
    const int32_t f = fillWait;
    fillWait = f - 1;
    if (f != 0 || gameOver)
        return false;
    for (int n = 0; n < kFillBatch && !fillQueue.empty(); ++n) {
        const int32_t cell = fillQueue.front();
        fillQueue.pop_front();
        int32_t slot;
        // A new game brings its own even mix of colours. When that queue is empty, a slot is drawn
        // at random from the first colorsLeft, which are the colours still in play.
        if (!colorQueue.empty()) {
            slot = colorQueue.front();
            colorQueue.pop_front();
        } else if (colorsLeft > 0) {
            slot = plat::Rand15() % colorsLeft;
        } else {
            // No colour is left in play: nothing to fill with, and the empty board ends the game.
            fillQueue.clear();
            return false;
        }
        // The cell has already left the queue, so an occupied cell is passed over for good and
        // keeps its ball.
        if (slot < 0 || slot >= FLOATRIX_COLORS || colorSlots[slot] == nullptr || cells[cell] != nullptr)
            continue;
        AFloatrixBall* ball = AFloatrixBall::CloneFor(colorSlots[slot], this);
        cells[cell] = ball;
        Point p = CellToPoint(cell);
        ball->MoveTo(p.x, p.y, 0);
        ball->ShowFrame(BALL_FIRST_FRAME, true);
        ball->fps = BALL_ANIMATION_FPS;
        ball->SetVelocity(0, 0, 0);
        // This state holds MatchStep and the next figure back until the ball has finished
        // appearing.
        ball->motion = MOTION_APPEARING;
        ball->SetVisible(true);
        AddGraph(ball);
    }
    // A fill of 40 cells plays the sound when 25, 10 and 0 cells are left.
    if (fillQueue.size() % 5 == 0)
        PlaySoundEffectNoInterrupt(SOUND_NEW_BALLS);
    fillWait = kFillCountdown;
    // The first fill of a game needs no settling pass: NewGame has already set figureDone, so the
    // first figure follows once the balls are at rest.
    if (firstFill || !fillQueue.empty()) {
        if (fillQueue.empty())
            firstFill = 0;
        return false;
    }
    // A fill after a push has just ended: one pass settles the pile.
    matchPasses = 1;
    matchPhase = 0;
    matchWait = 0;
    return true;
}

// Decides what follows when a figure is done: the cleared-board ending, leaving the game or the
// next figure. It changes nothing while a ball still moves or a shift or burst is waiting.
bool AGameFloatrix::AfterFigure() {
    if (!(figureDone || leaveConfirmed) || endPhase != 0)
        return true;
    if (BoardEmpty()) {
        AddCapped(bonusTotal, kBoardClearedBonus);
        AddCapped(score, kBoardClearedBonus);
        AddScore(-1);
        // Leaving 0 stops the figure keys, the scoring of bursts and further calls of this step's
        // rules.
        endPhase += 1;
        BeginGameOver();
        return false;
    }
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
        if (cells[i] != nullptr && cells[i]->motion != MOTION_IDLE)
            return true;
    if (!shiftList.empty() || !removalQueue.empty())
        return true;
    if (leaveConfirmed) {
        LeaveAtRest();
    } else {
        figureDone = 0;
        SpawnNextFigure();
    }
    return true;
}

// Kind 1 scores a burst, 0 starts a new combo without redrawing, and other values such as -1 only
// redraw. Three bursts after a reset give 10 + 20 + 30 = 60 points.
void AGameFloatrix::AddScore(int kind) {
    if (kind == 1) {
        AddCapped(score, 10 * gFloatrixCombo);
        scoredSinceLock = 1;
        ++gFloatrixCombo;
    } else if (kind == 0) {
        gFloatrixCombo = 1;
        return;
    }
    ShowScoreDigits();
}

// Searches only from balls with a figure mark, so a group that none of them belongs to does not
// burst.
void AGameFloatrix::FindMatches() {
    removalQueue.clear();
    for (int32_t cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell) {
        AFloatrixBall* ball = cells[cell];
        if (ball == nullptr || !ball->figureMark)
            continue;
        groupCount = 0;
        FloodFill(cell % 10, cell / 10, ball->color);
        // A group too small is taken off again; its marks stay, so it is not collected twice.
        if (groupCount < 3)
            removalQueue.resize(removalQueue.size() - static_cast<size_t>(groupCount));
    }
    if (!removalQueue.empty()) {
        // The order matters: the whole pile is set floating first, then the matched balls are
        // stopped, or they would drift away before their burst.
        SetFloatState(false);
        for (int32_t cell : removalQueue) {
            cells[cell]->motion = MOTION_IDLE;   // it waits for its burst
            cells[cell]->SetVelocity(0, 0, 0);
        }
    }
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
        if (cells[i] != nullptr)
            cells[i]->visited = 0;
    removeCountdown = 0;
}

// A colour stays in play while a ball on the board or the next figure has it. The preview counts
// because its colours are handed to the figure spawned next.
void AGameFloatrix::EliminateColours() {
    for (int32_t k = 0; k < colorsLeft;) {
        AFloatrixBall* slot = colorSlots[k];
        bool inPlay = false;
        if (nextFigure != nullptr && slot != nullptr) {
            int32_t c[3];
            nextFigure->GetColors(&c[0], &c[1], &c[2]);
            for (int32_t colour : c)
                if (colour == slot->color)
                    inPlay = true;
        }
        for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS && !inPlay; ++i)
            if (cells[i] != nullptr && slot != nullptr && cells[i]->color == slot->color)
                inPlay = true;
        if (inPlay) {
            ++k;
            continue;
        }
        // Lowered before it is used below: the first colour to go leaves 5, which gives a push of
        // 2 rows and 1000 points; the second leaves 4, for 3 rows and 2000 points.
        --colorsLeft;
        SchedulePush(7 - colorsLeft);
        const int32_t bonus = 1000 * (6 - colorsLeft);
        AddCapped(score, bonus);
        AddCapped(bonusTotal, bonus);
        scoredSinceLock = 1;
        AddScore(-1);
        // The last slot in play fills the gap, which keeps the colours in play in slots 0 to
        // colorsLeft - 1, where FillStep draws from.
        colorSlots[k] = colorSlots[colorsLeft];   // slot k is examined again
    }
}

// Replaces a push already scheduled instead of adding to it, so when two colours go in one call
// the later, larger push counts. pushRows keeps the full number for the refill while pushRowsLeft
// runs down.
void AGameFloatrix::SchedulePush(int32_t rows) {
    pushRowsLeft = rows;
    pushRows = rows;
    pushPending = 1;
}

void AGameFloatrix::SpawnNextFigure() {
    if (currentFigure == nullptr || nextFigure == nullptr)
        return;
    bool created;
    // Before the first figure of a game the preview has no balls to take colours from, so -1 is
    // passed for all three.
    if (nextFigure->balls.empty()) {
        created = currentFigure->Create(this, 0, 0, false, -1, -1, -1);
    } else {
        int32_t c0, c1, c2;
        // The colours are read before the preview is created anew below, which would replace them.
        nextFigure->GetColors(&c0, &c1, &c2);
        PlaySoundEffect(SOUND_NEW_BALLS);
        created = currentFigure->Create(this, 0, 0, false, c0, c1, c2);
    }
    // A figure that cannot be created ends the game.
    if (!created) {
        endPhase += 1;
        BeginGameOver();
        return;
    }
    if (skill == 2)
        currentFigure->StartRising();
    Point preview = PreviewPoint();
    nextFigure->Create(this, preview.x, preview.y, true, -1, -1, -1);
    AddScore(0);
    // The indicator shows at 1 and is hidden at 0; at other values it stays as it was.
    if (missIndicator != nullptr && (missesLeft == 0 || missesLeft == 1))
        missIndicator->SetVisible(missesLeft == 1);
}

// Expects endPhase to be raised already. The balls are put back on their cells and queued in
// random order for BurstStep, which counts them and ends the game.
void AGameFloatrix::BeginGameOver() {
    figureDone = 0;
    // Locked before the loop, so that balls the figure puts into cells are queued with the others.
    if (currentFigure != nullptr)
        currentFigure->Lock();
    removalQueue.clear();
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i) {
        AFloatrixBall* ball = cells[i];
        if (ball == nullptr)
            continue;
        removalQueue.push_back(i);
        ball->motion = MOTION_IDLE;
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->SetVelocity(0, 0, 0);
        Point p = CellToPoint(i);
        ball->MoveTo(p.x, p.y, ball->z);
    }
    if (!removalQueue.empty()) {
        ShuffleQueue(removalQueue);
        // Slows the bursts from one in 6 ticks to one in 11; ResetState brings the interval back
        // to 5.
        removeInterval *= 2;
        removeCountdown = 0;
    } else {
        // With no ball left there is no burst to end the game, so it ends here at once.
        gameOver = 1;
        PostDeferredKey(this);
        PlaySoundEffect(SOUND_BOARD_CLEARED);
    }
}

// Clears counters, queues and cell pointers but releases nothing, so a board in use has to go
// through ReleaseBoard first.
void AGameFloatrix::ResetState(bool keepKeys) {
    if (!keepKeys) {
        keyCodes[0] = plat::VK_LEFT;
        keyCodes[1] = plat::VK_RIGHT;
        keyCodes[2] = plat::VK_DOWN;
        keyCodes[3] = plat::VK_UP;
    }
    firstFill = 1;
    matchPasses = removeCountdown = endPhase = score = bonusTotal = pendingSkill = 0;
    // A fillWait of 0 lets the first batch land in the first running tick, ahead of AfterFigure.
    // figureDone is already set then, and a board still empty would count as cleared.
    fillWait = pushRowsLeft = pushRows = 0;
    removeInterval = 5;
    figureDone = matchRequest = minimizeRequested = gameOver = pushPending = 0;
    shiftList.clear();
    removalQueue.clear();
    fillQueue.clear();
    colorQueue.clear();
    for (AFloatrixBall*& ball : cells)
        ball = nullptr;
}

// Only queues the starting balls; FillStep places them over the following ticks.
void AGameFloatrix::NewGame() {
    colorsLeft = FLOATRIX_COLORS;
    missesLeft = 1;
    for (int i = 0; i < FLOATRIX_COLORS; ++i)
        colorSlots[i] = static_cast<AFloatrixBall*>(gFloatrixBallTemplates[i]);
    const int32_t count = initialRows * 10;
    fillQueue.clear();
    colorQueue.clear();
    for (int32_t j = 0; j < count; ++j) {
        fillQueue.push_back(j);
        // Spreads the colours evenly: 40 balls give seven each of the first four and six of the
        // other two, 60 give ten each. The two separate shuffles then make cell and colour
        // independent.
        colorQueue.push_back(j % FLOATRIX_COLORS);
    }
    ShuffleQueue(fillQueue);
    ShuffleQueue(colorQueue);
    for (AFloatrixBall*& ball : cells)
        ball = nullptr;
    figureDone = 1;   // the first figure spawns when the initial fill has appeared
}

void AGameFloatrix::ShuffleQueue(std::deque<int32_t>& queue) {
    if (queue.empty())
        return;
    const int32_t size = static_cast<int32_t>(queue.size());
    for (int n = 0; n < 1000; ++n) {
        int32_t a = plat::Rand31() % size;
        int32_t b = plat::Rand31() % size;
        std::swap(queue[a], queue[b]);
    }
}

// Swaps only within a row, so the balls of a row move in random order while PushStep still clears
// the lower rows first. The list must still hold all 180 entries, as the index r * 10 + a relies
// on it.
void AGameFloatrix::ShuffleShiftRows() {
    if (shiftList.size() < static_cast<size_t>(FLOATRIX_BOARD_CELLS))
        return;
    for (int32_t r = 0; r < FLOATRIX_ROWS; ++r) {
        for (int n = 0; n < 20; ++n) {
            int32_t a = plat::Rand31() % 10;
            int32_t b = plat::Rand31() % 10;
            std::swap(shiftList[r * 10 + a], shiftList[r * 10 + b]);
        }
    }
}

// Compares squared distances, which needs no root. On a tie the lower cell number wins, and a full
// board gives -1, which PutBall treats as off the board.
int32_t AGameFloatrix::NearestEmptyCell(int32_t x, int32_t y) {
    int32_t best = 2000000, result = -1;
    for (int32_t cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell) {
        if (cells[cell] != nullptr)
            continue;
        Point p = CellToPoint(cell);
        int32_t d = static_cast<int32_t>((p.x - x) * (p.x - x) + (p.y - y) * (p.y - y));
        if (d < best) {
            best = d;
            result = cell;
        }
    }
    return result;
}

// Splits speed into two parts that point at the target and together have that length: from (0, 0)
// to (30, 40) at speed 5, h is 4/3, so vx is 3 and vy is 4.
void AGameFloatrix::VelocityToward(int32_t x0, int32_t y0, int32_t x1, int32_t y1, double speed,
                                   double* vx, double* vy) {
    auto sign = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
    const double dy = y1 - y0;
    // A vertical path has no slope to divide by. If both points are the same, sign(0) makes the
    // velocity zero.
    if (x1 == x0) {
        *vx = 0;
        *vy = speed * sign(dy);
        return;
    }
    const double h = std::fabs(dy / (x1 - x0));
    *vx = sign(x1 - x0) * std::sqrt(speed * speed / (h * h + 1));
    *vy = sign(dy) * h * std::fabs(*vx);
}
