// Hover, click and the game step of the click-to-burst games.
#include "games/clumpet/AGameClumpet.h"

#include <algorithm>
#include <utility>
#include "engine/SoundEffects.h"
#include "games/BallFrames.h"
#include "games/clumpet/AClumpetBall.h"
#include "platform/Random.h"
#include "shell/DialogParts.h"
#include "shell/OKillBall.h"
#include "shell/ScoreCap.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

namespace {
constexpr int32_t kEmptyBoardBonus = 6000;
}

void AGameClumpet::MouseMove(int x, int y) {
    if (inputReady) {
        const int32_t c = PixelToCell(x, y);
        const bool overBall = BoardLeft() < x && x < BoardRight() && BoardTop() < y && y < BoardBottom() &&
                              c >= 0 && c < CLUMPET_CELLS && board[c] != nullptr;
        if (overBall) {
            if (c != hoveredCell || hoverGroup.empty()) {
                removalQueue.clear();
                FloodFill(c % CLUMPET_BOARD_COLUMNS, c / CLUMPET_BOARD_COLUMNS, board[c]->color);
                std::sort(removalQueue.begin(), removalQueue.end());
                if (removalQueue != hoverGroup) {
                    for (int32_t cell : hoverGroup)
                        if (board[cell] != nullptr)
                            board[cell]->Unhighlight();
                    hoverGroup = removalQueue;
                    for (int32_t cell : hoverGroup)
                        board[cell]->Highlight();
                }
                for (int32_t cell : removalQueue)
                    board[cell]->marked = 0;
                removalQueue.clear();
                hoveredCell = c;
            }
        } else if (!hoverGroup.empty()) {
            for (int32_t cell : hoverGroup)
                if (board[cell] != nullptr)
                    board[cell]->Unhighlight();
            hoverGroup.clear();
        }
    }
    AGameWindow::MouseMove(x, y);
}

void AGameClumpet::Click() {
    for (AClumpetBall* ball : board)
        if (ball != nullptr && ball->state == CLUMPET_BALL_FLYING_IN)
            return;
    removalQueue = hoverGroup;
    OrderQueue(removalQueue);
    UpdateScore(0);
    // The balls keep the highlighted frame until they burst.
    hoverGroup.clear();
    groupClicked = 1;
    if (removalQueue.size() <= 2) {
        // A miss; the balls burst all the same.
        if (--missesLeft <= 0) {
            flockDue = 1;
            if (--missAllowance < 1)
                missAllowance = MissAllowance();
            missesLeft = missAllowance;
        }
    }
    inputReady = 0;
}

void AGameClumpet::OrderQueue(std::deque<int32_t>& queue) {
    if (queue.empty())
        return;
    std::sort(queue.begin(), queue.end());
    // Shuffled within each row, so that a row bursts or rises in no fixed order.
    for (size_t start = 0; start < queue.size();) {
        size_t end = start;
        while (end < queue.size() && queue[end] / CLUMPET_BOARD_COLUMNS == queue[start] / CLUMPET_BOARD_COLUMNS)
            ++end;
        const int n = static_cast<int>(end - start);
        if (n >= 3) {
            for (int k = 0; k < n; ++k) {
                const int a = plat::Rand15() % n;
                const int b = plat::Rand15() % n;
                if (a != b)
                    std::swap(queue[start + a], queue[start + b]);
            }
        }
        start = end;
    }
}

void AGameClumpet::EliminateColours() {
    for (int32_t k = 0; k < colorsLeft;) {
        const int32_t colour = activeTemplates[k]->color;
        bool present = false;
        for (AClumpetBall* ball : board)
            if (ball != nullptr && ball->color == colour) {
                present = true;
                break;
            }
        if (present) {
            ++k;
            continue;
        }
        --colorsLeft;
        if (endPhase == 0) {
            const int32_t bonus = (ColourCount() - colorsLeft) * 10000;
            AddCapped(score, bonus);
            AddCapped(bonusTotal, bonus);
            UpdateScore(-1);
        }
        // The last valid slot fills the gap and is examined next.
        activeTemplates[k] = activeTemplates[colorsLeft];
    }
}

void AGameClumpet::EnableInput() {
    inputReady = 1;
    int x = 0, y = 0;
    GetLogicalCursor(&x, &y);
    hoveredCell = -1;
    // The group under a resting pointer lights up without a mouse movement.
    MouseMove(x, y);
    UpdateMissIndicator();
}

void AGameClumpet::Tick(uint32_t now) {
    if (createFailed || closed)
        return;
    if (!paused) {
        tickRate = CLUMPET_SPEED_RATES[std::clamp(speedLevel, 0, 4)];
        if (leaveConfirmed && initialFill) {
            // Left while the new board was being dealt: it comes back as a new board.
            gameStarted = 0;
            SaveGame();
            closeAllowed = 1;
            closed = 1;
            RequestScreenClose(this, gScreenAfterClose);
            return;
        }
        RiseStep();
        if (BurstStep()) {
            FillStep();
            if (!SettleStep())
                return;
        }
    }
    gLiveKillBalls = 0;
    AGameWindow::Tick(now);
}

void AGameClumpet::RiseStep() {
    if (riseQueue.empty())
        return;
    for (int attempt = 0; attempt < CLUMPET_MAX_RISING && !riseQueue.empty(); ++attempt) {
        int moving = 0;
        for (AClumpetBall* ball : board)
            if (ball != nullptr && ball->MovingUp())
                ++moving;
        if (moving >= CLUMPET_MAX_RISING)
            continue;
        const int32_t c = riseQueue.front();
        riseQueue.pop_front();
        if (AClumpetBall* ball = board[c]) {
            if (gCurrentGame == GAME_SQUARES || gCurrentGame == GAME_HEXAGONS)
                ball->StartRising();
            else
                ball->StartClimbing();
        }
    }
    if (riseQueue.empty() && !flockDue)
        settlePending = 1;
}

// False when the step goes straight on to the base step.
bool AGameClumpet::BurstStep() {
    if (removalQueue.empty())
        return true;
    if (removeCountdown-- > 0)
        return true;
    const int32_t c = removalQueue.front();
    removalQueue.pop_front();
    const bool ending = endPhase != 0;
    if (ending && endPhase++ > 4 && !gameOver) {
        // The fifth ball of the end sequence stays: the game is over.
        gameOver = 1;
        PostDeferredKey(this);
        removalQueue.push_front(c);
        return false;
    }
    // A cell whose ball is gone only leaves the queue: no points, no sound.
    if (AClumpetBall* ball = board[c]) {
        SpawnKillBalls(this, static_cast<int32_t>(ball->x), static_cast<int32_t>(ball->y), 6, ball->color, 0, 0);
        if (!ending) {
            UpdateScore(1);
            PlaySoundEffect(SOUND_BURST);
        }
        ball->Release();
        board[c] = nullptr;
    }
    if (removalQueue.empty()) {
        EliminateColours();
        if (colorsLeft == 0 && !gameOver) {
            // The settle step that is due would find the board empty and give its bonus: it comes
            // now, so that the result holds every point of the game.
            if (SettleDue())
                EndOnEmptyBoard();
            gameOver = 1;
            PostDeferredKey(this);
            return false;
        }
        if (groupClicked) {
            riseQueue.clear();
            for (int32_t cell = 0; cell < CLUMPET_CELLS; ++cell)
                if (board[cell] != nullptr)
                    riseQueue.push_back(cell);
            OrderQueue(riseQueue);
        }
    }
    removeCountdown = removeInterval;
    return true;
}

void AGameClumpet::PlaceBall(int32_t cell) {
    int32_t slot = 0;
    if (!colourQueue.empty()) {
        slot = colourQueue.front();
        colourQueue.pop_front();
    } else if (colorsLeft > 0) {
        slot = plat::Rand15() % colorsLeft;
    }
    // No colour in play (or a slot out of play): the cell stays empty.
    if (slot < 0 || slot >= colorsLeft || activeTemplates[slot] == nullptr)
        return;
    const Point p = CellToPixel(cell);
    AClumpetBall* ball = AClumpetBall::CloneFor(activeTemplates[slot], this);
    board[cell] = ball;
    // A new board's ball stands in its cell; a flock's ball flies up from the bottom edge.
    ball->MoveTo(p.x, initialFill ? p.y : BoardBottom(), 0);
    ball->FlyToCell(CLUMPET_FLY_SPEED, cell, -1);
    ball->ShowFrame(BALL_FIRST_FRAME, true);
    ball->fps = BALL_ANIMATION_FPS;
    ball->state = CLUMPET_BALL_FLYING_IN;
    AddGraph(ball);
}

void AGameClumpet::FillStep() {
    if (fillQueue.empty())
        return;
    if (fillCountdown-- > 0)
        return;
    for (int placed = 0; placed < CLUMPET_FILL_BATCH && !fillQueue.empty(); ++placed) {
        const int32_t c = fillQueue.front();
        fillQueue.pop_front();
        const int32_t column = c % CLUMPET_BOARD_COLUMNS;
        if (!initialFill && column == lastFillColumn) {
            // Two balls of a flock never start from one column in consecutive fill steps.
            fillQueue.push_front(c);
            lastFillColumn = -1;
            break;
        }
        lastFillColumn = column;
        PlaceBall(c);
        if (fillQueue.size() % 8 == 0)
            PlaySoundEffectNoInterrupt(SOUND_NEW_BALLS);
        if (!initialFill)
            break;
    }
    fillCountdown = FILL_COUNTDOWN;
    if (fillQueue.empty()) {
        initialFill = 0;
        if (flockDue) {
            settlePending = 1;
            flockDue = 0;
        }
    }
}

bool AGameClumpet::SettleDue() const {
    return (settlePending || leaveConfirmed || flockDue) && !initialFill && endPhase == 0 && fillQueue.empty() &&
           removalQueue.empty();
}

void AGameClumpet::EndOnEmptyBoard() {
    AddCapped(bonusTotal, kEmptyBoardBonus);
    AddCapped(score, kEmptyBoardBonus);
    UpdateScore(-1);
    ++endPhase;
    StartEndSequence();
}

// False when the step ends here, without the base step.
bool AGameClumpet::SettleStep() {
    if (!SettleDue())
        return true;
    bool empty = true, busy = false;
    for (AClumpetBall* ball : board) {
        if (ball == nullptr)
            continue;
        empty = false;
        busy = busy || ball->Busy();
    }
    if (boardFull) {
        ++endPhase;
        StartEndSequence();
        return false;
    }
    if (empty) {
        EndOnEmptyBoard();
        return false;
    }
    if (busy)
        return true;
    if (leaveConfirmed) {
        LeaveAtRest();
        return true;
    }
    if (settlePending) {
        settlePending = 0;
        EnableInput();
    }
    if (flockDue && riseQueue.empty())
        PrepareFlock();
    return true;
}

void AGameClumpet::PrepareFlock() {
    fillQueue.clear();
    colourQueue.clear();
    const int32_t n = FlockSize();
    int32_t cell = 0;
    for (int32_t taken = 0; cell < CLUMPET_CELLS && taken < n; ++cell) {
        if (board[cell] == nullptr) {
            fillQueue.push_back(cell);
            ++taken;
        }
    }
    OrderQueue(fillQueue);
    // The walk reached the board's end: the flock uses the board up.
    if (cell >= CLUMPET_CELLS)
        boardFull = 1;
}
