/*
 * Ties each game id to the functions that build and start its window, to its family and to its
 * screen values. FillGameTable writes these entries into gGameTable, and callers later run
 * construct and then start on the window it returned. The small templates above it give differing
 * window classes the same two function signatures, so the table can hold them all alike.
 */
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

// A constructor has no address to put in a table, so each instance of this template stands in for
// one as a plain function.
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

// The downcast relies on the window coming from ConstructRisingFigures, so an entry must pair the
// two, with the same kScreen in both.
template <int32_t kScreen>
bool StartRisingFigures(AGameWindow* game) {
    return StartFloatrixScreen(static_cast<AGameFloatrix*>(game), kScreen);
}

// The three families as the shell's help, options and best-score service know them.
const AGameFamily kAimzapFamily = {0, false, "kxa", {0x3B, 0x91, 0x0E, 0xC4, 0x57, 0x2A, 0xE8, 0x73, 0x1D, 0xB6}};
const AGameFamily kClumpetFamily = {1, false, "kxc", {0x64, 0x0F, 0xD2, 0x39, 0xAB, 0x85, 0x17, 0xFC, 0x4E, 0x20}};
const AGameFamily kFloatrixFamily = {2, true, "kxb", {0x9D, 0x42, 0x7A, 0x06, 0xE1, 0x58, 0xC3, 0x2F, 0xB0, 0x6B}};

} // namespace

// Entries are placed by game id, so the order of the assignments does not matter. They keep
// pointers to the family objects above, which are static and last as long as the program.
void FillGameTable() {
    AGameEntry* games = gGameTable.games;
    games[GAME_AIMZAP] = {Construct<OGameWindow>, StartGame, &kAimzapFamily, {800, 600, 0, "Orbalon", 0}};
    // Squares runs on AGameClumpet itself, while the next two games have window classes of their
    // own; all three point to one family object.
    games[GAME_SQUARES] = {Construct<AGameClumpet>, StartGame, &kClumpetFamily, {800, 600, 16, "Orbalon", 0}};
    games[GAME_HEXAGONS] = {Construct<AGameClumpetHexagons>, StartGame, &kClumpetFamily, {800, 600, 16, "Orbalon", 0}};
    games[GAME_BUBBLES] = {Construct<AGameClumpetBubbles>, StartGame, &kClumpetFamily, {800, 600, 0, "Orbalon", 0}};
    // Only the part right of the board's left edge shows; it is centred on the screen.
    games[GAME_COLUMN] = {ConstructRisingFigures<SCREEN_COLUMN>,
                          StartRisingFigures<SCREEN_COLUMN>,
                          &kFloatrixFamily,
                          {800, 600, 240, "Orbalon", 240}};
    games[GAME_DEUCE] = {ConstructRisingFigures<SCREEN_DEUCE>,
                         StartRisingFigures<SCREEN_DEUCE>,
                         &kFloatrixFamily,
                         {800, 600, 240, "Orbalux", 240}};
    games[GAME_TRIAD] = {ConstructRisingFigures<SCREEN_TRIAD>,
                         StartRisingFigures<SCREEN_TRIAD>,
                         &kFloatrixFamily,
                         {800, 600, 224, "Orbalux", 240}};
    // These functions are stored here, not called, so filling the table makes no ball template or
    // figure prototype. The build and delete functions for the prototypes belong together and
    // should be replaced as a pair.
    gGameTable.newBall = OBall::NewTemplate;
    gGameTable.newFloatrixBall = AFloatrixBall::NewTemplate;
    gGameTable.newClumpetBall = AClumpetBall::NewTemplate;
    gGameTable.buildFigurePrototypes = BuildFloatrixPrototypes;
    gGameTable.deleteFigurePrototypes = DeleteFloatrixPrototypes;
}
