// Scoring and its digits, the colours leaving the game, the shot indicator, the set-up of a new
// game and its end: the final explosion.
#include <algorithm>
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "platform/Random.h"
#include "shell/OKillBall.h"
#include "shell/ScoreCap.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

// Keeps the running score and the difficulty of a game. AddScore turns bursts and drops into
// points through the combo in gScoreCombo; EliminateColours takes out colours no longer in play,
// paying a bonus but scheduling new rows. NewGame only queues the cells of its first rows and
// relies on ResetState for the flags and counters it does not set itself. BeginGameOver likewise
// only fills burstQueue, which the game step then empties ball by ball.
int32_t gScoreCombo = 1;

namespace {

constexpr int32_t kNewGameRows = 9;
constexpr int kShuffleSwaps = 1000;

// Never below 1, so a miss always has something to count down: 5 colours at skill 1 give 3, while
// 3 colours at skill 2 would give -1 and get 1.
int32_t AllowanceFor(int32_t colors, int32_t skill) {
    return std::max(1, colors - 2 * skill);
}

} // namespace

void OGameWindow::AddScore(int kind) {
    switch (kind) {
    case SCORE_NONE:
        gScoreCombo = 1;
        return;
    case SCORE_BURST:
        // The integer division raises the points after every third ball: combos 1 to 3 pay 10
        // each, 4 to 6 pay 20, so a group of five pays 10 + 10 + 10 + 20 + 20 = 70.
        AddCapped(score, ((gScoreCombo - 1) / 3) * 10 + 10);
        gScoreCombo += 1;
        break;
    case SCORE_DROP:
        AddCapped(score, ((gScoreCombo - 1) / 3) * 100 + 100);
        gScoreCombo += 1;
        break;
    case SCORE_SHOW:
        break;
    default:
        return;
    }
    ShowScoreDigits();
}

void OGameWindow::EliminateColours() {
    int i = 0;
    while (i < colorsLeft) {
        // The cannon ball does not count here; a colour stays for a ball on the board or for the
        // next ball.
        const int color = colorSlots[i]->color;
        bool inPlay = nextBall != nullptr && nextBall->color == color;
        for (int c = 0; c < AIM_CELLS && !inPlay; ++c)
            inPlay = board[c] != nullptr && board[c]->color == color;
        if (inPlay) {
            i += 1;
            continue;
        }
        // The count goes down first and the lines below use the new value: going from 6 to 5
        // colours schedules 7 - 5 = 2 rows and pays 10000, going on to 4 schedules 3 rows and pays
        // 20000.
        colorsLeft -= 1;
        missAllowance = AllowanceFor(colorsLeft, skill);
        if (missAllowance < missesLeft)
            missesLeft = missAllowance;
        ScheduleRowDrop(7 - colorsLeft);
        AddCapped(score, (6 - colorsLeft) * 10000);
        AddCapped(bonusTotal, (6 - colorsLeft) * 10000);
        AddScore(SCORE_SHOW);
        // The last colour in play takes the free slot, which is tested again.
        colorSlots[i] = colorSlots[colorsLeft];
    }
}

void OGameWindow::ShowShotsLeft() {
    for (int i = 0; i < AIM_SHOT_INDICATORS; ++i) {
        OBall* indicator = shotIndicators[i];
        if (indicator == nullptr || shotFrames[i] == nullptr)
            continue;
        // The last miss has no indicator: with missesLeft at 4, indicators 0 to 2 show.
        if (i < missesLeft - 1) {
            // One still vanishing counts as hidden, so that it comes back.
            if (!indicator->visible || indicator->vanishing)
                indicator->StartAppear();
            shotFrames[i]->SetVisible(true);
        } else {
            if (indicator->visible && !indicator->vanishing)
                indicator->StartVanish();
            shotFrames[i]->SetVisible(i < missAllowance - 2);
        }
    }
}

void OGameWindow::ResetState() {
    endPhase = 0;
    removeInterval = 15;
    cannonBall = nullptr;
    nextBall = nullptr;
    initialFill = 1;
    rotating = 0;
    pendingSkill = 0;
    burstCountdown = 0;
    fillCountdown = 0;
    minimizeRequested = 0;
    leaveConfirmed = 0;
    exitRequested = 0;
    gameOver = 0;
    nextShown = 0;
    rowDropTime = 0;
    score = 0;
    bonusTotal = 0;
    shotResult = SHOT_NONE;
    rowDropPending = 0;
    rowsToShift = 0;
    rowsToAdd = 0;
    shiftList.clear();
    burstQueue.clear();
    wayPoints.clear();
    dropQueue.clear();
    dropCountdown = 0;
    fillQueue.clear();
    // The balls are only forgotten here, as are cannonBall and nextBall above; nothing is
    // released.
    std::fill(std::begin(board), std::end(board), nullptr);
}

void OGameWindow::NewGame() {
    boardBusy = 1;
    colorsLeft = AIM_COLORS;
    // Skill 0 starts with 6 misses, skill 1 with 4.
    missAllowance = missesLeft = 6 - 2 * std::clamp(skill, 0, kSkillLevels - 1);
    for (int i = 0; i < AIM_COLORS; ++i)
        colorSlots[i] = static_cast<OBall*>(gBallTemplates[i]);
    fillQueue.clear();
    // Cells are numbered row by row from the top, so these are the top nine rows; the shuffle
    // changes only the order in which they fill.
    for (int i = 0; i < kNewGameRows * AIM_COLUMNS; ++i)
        fillQueue.push_back(i);
    ShuffleCells(fillQueue);
    std::fill(std::begin(board), std::end(board), nullptr);
}

void OGameWindow::ShuffleCells(std::deque<int>& queue) {
    for (int k = 0; k < kShuffleSwaps; ++k) {
        const int n = static_cast<int>(queue.size());
        const int a = n > 0 ? plat::Rand31() % n : 0;
        const int b = n > 0 ? plat::Rand31() % n : 0;
        if (n > 0)
            std::swap(queue[a], queue[b]);
    }
}

void OGameWindow::BeginGameOver() {
    burstQueue.clear();
    std::vector<int> order;
    // The -1 entries keep each run of AIM_COLUMNS entries equal to one row, which the swaps below
    // rely on; they are skipped when the queue is built.
    for (int i = AIM_CELLS - 1; i >= 0; --i)
        order.push_back(board[i] != nullptr ? i : -1);
    // Bottom rows first, in a random order within each row.
    for (int b = 0; b < AIM_ROWS; ++b) {
        for (int n = 0; n < AIM_COLUMNS * 2; ++n) {
            const int a = plat::Rand31() % AIM_COLUMNS;
            const int c = plat::Rand31() % AIM_COLUMNS;
            std::swap(order[b * AIM_COLUMNS + a], order[b * AIM_COLUMNS + c]);
        }
    }
    for (int i : order)
        if (i >= 0)
            burstQueue.push_back(i);
    // From the 15 of ResetState this makes 30, so the end explosion runs at half the pace of a
    // normal burst.
    removeInterval = 2 * removeInterval;
    burstCountdown = removeInterval;
}

void OGameWindow::HideNextBall() {
    if (gEffectsOn && nextBall != nullptr) {
        BurstAt(nextBall);
        nextBall->SetVisible(false);
    }
    for (OBall* indicator : shotIndicators)
        if (indicator != nullptr && indicator->visible)
            indicator->StartVanish();
}
