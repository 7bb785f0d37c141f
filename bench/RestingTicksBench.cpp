// What one step of a game at rest costs the tick thread: Squares with its board dealt and settled,
// and Aimzap with its rows filled and the cannon ball resting, each stepped at its own rate on the
// headless backend with the generated pictures. Nothing moves and nothing is repainted, so the
// time per step is the cost of walking the sprites that show no change (the idle CPU of a resting
// game beside the tick thread's wake-up). Run it with --benchmark_repetitions for medians; for a
// count that a shared machine does not blur, run the runs of a fixed 1000 steps under
//   valgrind --tool=callgrind --toggle-collect='*RestingStep*' --benchmark_filter=steps
// and divide the instructions it collected by 1000 for each.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "games/clumpet/AGameClumpet.h"
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "shell/DataFilePath.h"
#include "shell/Settings.h"
#include "tests/HeadlessProgram.h"

namespace {

// The headless platform with the game table, the shared pictures and the sounds, once.
void PrepareEngine() {
    StartHeadlessProgram(Ticks::ByHand, GeneratedFiles::Load);
}

// A game window of 800 x 600 as the program opens it, started on a new game (no saved one).
template <class Game>
Game* OpenGame(int8_t gameId) {
    std::remove(SavedGamePath(gameId).c_str());
    gCurrentGame = gameId;
    gSaveGameOn = 0;
    gWindowTemplate.backColor = 0xFFCCCC;
    gWindowTemplate.styleFlags = 3;
    gWindowTemplate.clientWidth = 800;
    gWindowTemplate.clientHeight = 600;
    auto* game = new Game(nullptr);
    game->Start();
    return game;
}

// One step of the window as the tick thread runs it, one period of its rate later.
void Step(OWindow* game) {
    plat::headless::AdvanceTime(static_cast<uint32_t>(1000 / game->tickRate + 1));
    TickPassMark pass;
    game->Tick(plat::TimeGetTime());
}

// A step of the measured loop, kept out of line so that a profiler can count it alone.
[[gnu::noinline]] void RestingStep(OWindow* game) {
    Step(game);
}

template <class Done>
void StepUntil(OWindow* game, Done done) {
    for (int i = 0; i < 20000 && !done(); ++i) Step(game);
}

void StepAtRest(benchmark::State& state, OWindow* game) {
    // A few more steps, so that what follows the last change has run.
    for (int i = 0; i < 200; ++i) Step(game);
    for (auto _ : state) RestingStep(game);
    state.SetItemsProcessed(state.iterations());
    game->Destroy();
    plat::headless::DispatchWaiting();
}

void SquaresAtRest(benchmark::State& state) {
    PrepareEngine();
    EngineLockGuard lock;
    auto* game = OpenGame<AGameClumpet>(GAME_SQUARES);
    StepUntil(game, [&] { return game->inputReady != 0; });
    if (!game->inputReady) state.SkipWithError("the board never settled");
    StepAtRest(state, game);
}

void AimzapAtRest(benchmark::State& state) {
    PrepareEngine();
    EngineLockGuard lock;
    auto* game = OpenGame<OGameWindow>(GAME_AIMZAP);
    StepUntil(game, [&] {
        return game->cannonBall != nullptr && game->cannonBall->motion == BALL_RESTING && !game->rotating;
    });
    if (game->cannonBall == nullptr) state.SkipWithError("the cannon ball never came");
    StepAtRest(state, game);
}

BENCHMARK(SquaresAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(AimzapAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(SquaresAtRest)->Name("SquaresAtRest/1000steps")->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AimzapAtRest)->Name("AimzapAtRest/1000steps")->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
