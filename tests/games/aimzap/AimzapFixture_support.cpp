/*
 * Gives each test a reset shell, no save file and a clock that moves only when told to. OpenGame
 * makes and starts the window, LayBoard replaces its balls and queues with a known position, and
 * Step then advances time and ticks the game. The engine lock is taken in SetUp and held through
 * the test body until TearDown. The member now is the one time source: Step raises it and hands
 * the same value to the platform and the tick.
 */
#include "AimzapFixture.h"

#include <cstdio>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "shell/DataFilePath.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"
#include "tests/FreshShell.h"
#include "tests/HeadlessProgram.h"
#include "tests/TickPass.h"

void AimzapTest::SetUpTestSuite() {
    ASSERT_TRUE(StartHeadlessProgram(Ticks::ByHand, GeneratedFiles::Load));
}

void AimzapTest::SetUp() {
    ResetShellGlobals();
    // A file left by an earlier run would otherwise be there for OpenGame to resume.
    std::remove(SavePath().c_str());
    plat::headless::ClearRecords();
    plat::headless::SetTime(now);
    LockEngine();
}

void AimzapTest::TearDown() {
    // The windows go while the lock is still held, and waiting messages are dispatched only after
    // it is released. The file is removed last, so a save written during these steps does not
    // reach the next test.
    DestroyLiveWindows();
    UnlockEngine();
    DispatchQueued();
    std::remove(SavePath().c_str());
}

OGameWindow* AimzapTest::OpenGame() {
    gWindowTemplate.backColor = 0xFFCCCC;
    gWindowTemplate.styleFlags = 3;
    gWindowTemplate.clientWidth = 800;
    gWindowTemplate.clientHeight = 600;
    auto* game = new OGameWindow(nullptr);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_EQ(game->createFailed, 0);
    gCurrentGame = GAME_AIMZAP;
    EXPECT_TRUE(game->Start());
    return game;
}

void AimzapTest::Step(OGameWindow* game, int steps) {
    for (int i = 0; i < steps; ++i) {
        // The division drops the fraction, so the added millisecond makes the step longer than one
        // period: a rate of 30 gives 33 + 1 = 34 ms. The rate must not be 0.
        now += 1000 / game->tickRate + 1;
        plat::headless::SetTime(now);
        TickAsPass(game, now);
    }
}

void AimzapTest::LayBoard(OGameWindow* game, const std::vector<std::pair<int, int>>& cellSlots, int cannonSlot,
                          int nextSlot) {
    for (OBall*& ball : game->board) {
        if (ball != nullptr)
            ball->Release();
        ball = nullptr;
    }
    for (OBall** ball : {&game->cannonBall, &game->nextBall}) {
        if (*ball != nullptr)
            (*ball)->Release();
        *ball = nullptr;
    }
    game->fillQueue.clear();
    game->burstQueue.clear();
    game->dropQueue.clear();
    game->shiftList.clear();
    game->wayPoints.clear();
    game->initialFill = 0;
    game->boardBusy = 0;
    game->rotating = 0;
    game->nextShown = 0;
    game->rowDropPending = 0;
    game->shotResult = SHOT_NONE;
    for (const auto& [cell, slot] : cellSlots) {
        // The number given is an index into colorSlots, not a colour; the two differ once a colour
        // has left the game. Each cell may be listed once only, as a second ball would replace the
        // first in the board without releasing it.
        OBall* ball = OBall::CloneFor(game->colorSlots[slot], game);
        ball->MoveTo(CellX(cell), CellY(cell), 0);
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->motion = BALL_RESTING;
        game->AddGraph(ball);
        game->board[cell] = ball;
    }
    game->CreateCannonBall(cannonSlot);
    // Skips the appearing animation, during which a click does not shoot, so a test can fire at
    // once.
    game->cannonBall->ShowFrame(BALL_REST_FRAME, true);
    game->cannonBall->fps = 0;
    game->cannonBall->motion = BALL_RESTING;
    game->CreateNextBall(nextSlot);
}

int AimzapTest::DispatchQueued() {
    return plat::headless::DispatchWaiting();
}

std::string AimzapTest::SavePath() {
    return DataFilePath("save0.dat");
}

void AimzapTest::WriteSave(const std::string& text) {
    ASSERT_TRUE(WriteDataFile(TScoresTable(), SavePath(), text));
}

int AimzapTest::BallCount(OGameWindow* game) const {
    int count = 0;
    for (int i = 0; i < AIM_CELLS; ++i)
        count += game->board[i] != nullptr;
    return count;
}

int AimzapTest::SoundsOf(int n) {
    int count = 0;
    for (const plat::headless::SoundEvent& e : plat::headless::Sounds())
        count += e.source == gSoundImages[n] && !e.dropped;
    return count;
}
