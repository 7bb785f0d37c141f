#include "games/GameCatalogue.h"

#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "games/clumpet/AClumpetBall.h"
#include "games/clumpet/AGameClumpet.h"
#include "games/clumpet/AGameClumpetBubbles.h"
#include "games/clumpet/AGameClumpetHexagons.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AGameFloatrix.h"
#include "games/floatrix/FloatrixPrototypes.h"
#include "shell/GameTable.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

namespace {

template <class Game>
AGameWindow* Construct() {
    return new Game(nullptr);
}

bool StartGame(AGameWindow* game) {
    return game->Start();
}

// The rising-figures windows are started with their screen's pair of figure prototypes.
template <int32_t kScreen>
AGameWindow* ConstructRisingFigures() {
    return NewFloatrixScreen(kScreen);
}

template <int32_t kScreen>
bool StartRisingFigures(AGameWindow* game) {
    return StartFloatrixScreen(static_cast<AGameFloatrix*>(game), kScreen);
}

} // namespace

void FillGameTable() {
    AGameScreenEntry* screens = gGameTable.screens;
    screens[GAME_AIMZAP] = {Construct<OGameWindow>, StartGame};
    screens[GAME_SQUARES] = {Construct<AGameClumpet>, StartGame};
    screens[GAME_HEXAGONS] = {Construct<AGameClumpetHexagons>, StartGame};
    screens[GAME_BUBBLES] = {Construct<AGameClumpetBubbles>, StartGame};
    screens[GAME_COLUMN] = {ConstructRisingFigures<SCREEN_COLUMN>, StartRisingFigures<SCREEN_COLUMN>};
    screens[GAME_DEUCE] = {ConstructRisingFigures<SCREEN_DEUCE>, StartRisingFigures<SCREEN_DEUCE>};
    screens[GAME_TRIAD] = {ConstructRisingFigures<SCREEN_TRIAD>, StartRisingFigures<SCREEN_TRIAD>};
    gGameTable.newBall = OBall::NewTemplate;
    gGameTable.newFloatrixBall = AFloatrixBall::NewTemplate;
    gGameTable.newClumpetBall = AClumpetBall::NewTemplate;
    gGameTable.buildFigurePrototypes = BuildFloatrixPrototypes;
    gGameTable.deleteFigurePrototypes = DeleteFloatrixPrototypes;
}
