/*
 * Drives the click-to-burst games with no real clock or player. The suite starts the headless
 * program with ticks made by hand and loads the generated pictures; each test then runs with the
 * engine lock held, on fresh globals and without saved games. Boards are built by placing balls
 * directly in their cells, and time moves only as far as the step helpers push it. Whatever a test
 * opened or saved is removed before the next one.
 */
#include "ClumpetFixture.h"

#include <algorithm>
#include <cstdio>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "games/clumpet/AClumpetBall.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/Window.h"
#include "shell/DataFilePath.h"
#include "shell/OKillBall.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "tests/FreshShell.h"
#include "tests/HeadlessProgram.h"
#include "tests/TickPass.h"
#include "tests/games/PanelCommands.h"

void ClumpetTest::SetUpTestSuite() {
    // A failed start returns here, before any tables are loaded.
    ASSERT_TRUE(StartHeadlessProgram(Ticks::ByHand, GeneratedFiles::Leave));
    // Each suite reads the generated pictures and sounds afresh and releases them at its end.
    LoadProgramTables(GeneratedFiles::Load);
}

void ClumpetTest::TearDownTestSuite() {
    ReleaseGeneratedFiles();
}

void ClumpetTest::SetUp() {
    ResetShellGlobals();
    for (int game = 1; game <= 3; ++game)
        std::remove(SavePath(game).c_str());
    // Empties the sound records too, so SoundsOf counts from the start of the test.
    plat::headless::ClearRecords();
    LockEngine();
}

void ClumpetTest::TearDown() {
    // Windows go while the lock is still held; it is released before the waiting messages are
    // handled. Saves are deleted last, so that none written up to then reaches the next test.
    DestroyLiveWindows();
    UnlockEngine();
    DispatchQueued();
    for (int game = 1; game <= 3; ++game)
        std::remove(SavePath(game).c_str());
}

void ClumpetTest::PrepareWindow(int8_t gameId) {
    // The constructor gets only a null pointer from Open, so the game id and the window's size
    // have to be in these globals beforehand.
    gCurrentGame = gameId;
    gWindowTemplate.backColor = 0xFFCCCC;
    gWindowTemplate.styleFlags = 3;
    gWindowTemplate.clientWidth = 800;
    gWindowTemplate.clientHeight = 600;
}

AClumpetBall* ClumpetTest::Put(AGameClumpet* game, int32_t cell, int32_t colour) {
    // The colour is a slot of this game's active templates, which need not equal the ball's own
    // color value.
    AClumpetBall* ball = AClumpetBall::CloneFor(game->activeTemplates[colour], game);
    const Point p = game->CellToPixel(cell);
    ball->MoveTo(p.x, p.y, 0);
    ball->ShowFrame(9, true);
    ball->state = CLUMPET_BALL_REST;
    // The ball is entered twice, in the window's graphs and in the board that the rules work on.
    // The cell should be empty, since the board holds one pointer per cell.
    game->AddGraph(ball);
    game->board[cell] = ball;
    return ball;
}

void ClumpetTest::PutRows(AGameClumpet* game, const std::vector<std::string>& rows) {
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
            if (rows[row][column] != '.')
                Put(game, static_cast<int32_t>(row * CLUMPET_BOARD_COLUMNS + column), rows[row][column] - '0');
}

void ClumpetTest::Steps(AGameClumpet* game, int count) {
    for (int i = 0; i < count; ++i) {
        const int rate = CLUMPET_SPEED_RATES[game->speedLevel];
        // Rounded up so that a step is never shorter than the game's interval: at a rate of 60 it
        // is 17 ms, where plain division would give 16. The rate is read anew each time, as a tick
        // may change the speed level.
        plat::headless::AdvanceTime(static_cast<uint32_t>((1000 + rate - 1) / rate));
        TickAsPass(game, plat::TimeGetTime());
    }
}

bool ClumpetTest::StepUntilReady(AGameClumpet* game, int limit) {
    for (int i = 0; i < limit && !game->inputReady; ++i)
        Steps(game, 1);
    return game->inputReady != 0;
}

std::vector<int32_t> ClumpetTest::GroupAt(AGameClumpet* game, int32_t cell) {
    game->removalQueue.clear();
    // The cell must hold a ball, whose color is read here. FloodFill takes the column first: cell
    // 40 becomes column 6, row 2.
    game->FloodFill(cell % CLUMPET_BOARD_COLUMNS, cell / CLUMPET_BOARD_COLUMNS, game->board[cell]->color);
    std::vector<int32_t> group(game->removalQueue.begin(), game->removalQueue.end());
    // The fill leaves its balls marked and queued; both are undone so that the board can be
    // searched again or played on.
    for (int32_t c : group)
        game->board[c]->marked = 0;
    game->removalQueue.clear();
    std::sort(group.begin(), group.end());
    return group;
}

int ClumpetTest::BallsOnBoard(AGameClumpet* game) {
    return static_cast<int>(std::count_if(std::begin(game->board), std::end(game->board),
                                          [](AClumpetBall* b) { return b != nullptr; }));
}

int ClumpetTest::DispatchQueued() {
    return plat::headless::DispatchWaiting();
}

std::string ClumpetTest::SavePath(int game) {
    return DataFilePath(("save" + std::to_string(game) + ".dat").c_str());
}

int ClumpetTest::SoundsOf(int n) {
    int count = 0;
    for (const plat::headless::SoundEvent& e : plat::headless::Sounds())
        count += e.source == gSoundImages[n] && !e.dropped;
    return count;
}
