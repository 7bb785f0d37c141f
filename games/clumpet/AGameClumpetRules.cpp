// Misses, flocks, scoring, new boards and the end of a click-to-burst game.
#include "games/clumpet/AGameClumpet.h"

#include <algorithm>
#include <utility>
#include "games/BallFrames.h"
#include "games/clumpet/AClumpetBall.h"
#include "platform/Random.h"
#include "shell/ScoreCap.h"
#include "shell/SharedTables.h"

namespace {
constexpr int32_t kIndicatorPairs = 4;   // the fifth pair stays hidden
}

// On skill 0 with three of five colours left this is 4 - 2 = 2 misses.
int32_t AGameClumpet::MissAllowance() {
    const int32_t k = skill == 0 ? 4 : skill == 1 ? 2 : 1;
    // Each colour that has left the game lowers the allowance by one.
    return std::max(1, k - (ColourCount() - colorsLeft));
}

void AGameClumpet::UpdateMissIndicator() {
    for (int i = 0; i < kIndicatorPairs; ++i) {
        // One ball fewer than the misses left: at missesLeft 1 none shows, and the next miss
        // brings a flock.
        if (i < missesLeft - 1) {
            if (!missBalls[i]->visible)
                missBalls[i]->SetVisible(true);
            missSlots[i]->SetVisible(true);
        } else {
            if (missBalls[i]->visible)
                missBalls[i]->SetVisible(false);
            missSlots[i]->SetVisible(i < missAllowance - 2);
        }
    }
    // The loop hides this slot when the allowance is small and one miss is left; it stays on show
    // regardless.
    missSlots[0]->SetVisible(true);
}

void AGameClumpet::UpdateScore(int kind) {
    if (kind == 0) {
        gClumpetCombo = 1;
        return;
    }
    if (kind == 1) {
        // The nth ball of a click is worth 10 * n: a group of three brings 10 + 20 + 30 = 60.
        AddCapped(score, 10 * gClumpetCombo);
        ++gClumpetCombo;
    }
    ShowScoreDigits();
}

void ShuffleQueue(std::deque<int32_t>& queue) {
    // With no entries the % n below would divide by zero.
    if (queue.empty())
        return;
    const int n = static_cast<int>(queue.size());
    for (int k = 0; k < 1000; ++k) {
        const int i = plat::Rand31() % n;
        const int j = plat::Rand31() % n;
        std::swap(queue[i], queue[j]);
    }
}

void AGameClumpet::NewGame() {
    // Set first, because MissAllowance subtracts the colours already gone.
    colorsLeft = ColourCount();
    missAllowance = MissAllowance();
    missesLeft = missAllowance;
    UpdateMissIndicator();
    for (int32_t i = 0; i < ColourCount(); ++i)
        activeTemplates[i] = static_cast<AClumpetBall*>(gClumpetBallTemplates[i]);
    fillQueue.clear();
    colourQueue.clear();
    // Both queues get 289 entries, so PlaceBall finds a colour for each cell without a random
    // draw. With five colours, four get 58 balls and one 57.
    for (int32_t i = 0; i < CLUMPET_CELLS; ++i) {
        fillQueue.push_back(i);
        colourQueue.push_back(i % ColourCount());
    }
    ShuffleQueue(fillQueue);
    ShuffleQueue(colourQueue);
    // The callers have released the balls.
    for (AClumpetBall*& cell : board)
        cell = nullptr;
    settlePending = 1;
}

void AGameClumpet::StartEndSequence() {
    settlePending = 0;
    removalQueue.clear();
    for (int32_t cell = 0; cell < CLUMPET_CELLS; ++cell) {
        AClumpetBall* ball = board[cell];
        if (ball == nullptr)
            continue;
        removalQueue.push_back(cell);
        // Balls still flying in are snapped into place.
        ball->state = CLUMPET_BALL_REST;
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->SetVelocity(0, 0, 0);
        const Point p = CellToPixel(cell);
        // BurstStep takes the position of the burst from the ball, so the ball must stand in its
        // cell by then.
        ball->MoveTo(p.x, p.y, ball->z);
    }
    ShuffleQueue(removalQueue);
    // This doubles on each call, so it must run once per game; SettleDue sees to that, being false
    // once the callers have raised endPhase.
    removeInterval *= 2;
    removeCountdown = 0;
}
