/*
 * Holds one set of figures and chooses the window class and the figure pair by screen number.
 * StartFloatrixScreen builds the set on demand, and the pointers it hands to the game dangle once
 * DeleteFloatrixPrototypes has run.
 */
#include "games/floatrix/FloatrixPrototypes.h"

#include "games/floatrix/AFloatrixFigureColumn.h"
#include "games/floatrix/AFloatrixFigureDeuce.h"
#include "games/floatrix/AFloatrixFigureTriad.h"
#include "games/floatrix/AGameFloatrixTriad.h"
#include "shell/ScreenLoop.h"

AFloatrixFigure* gFloatrixPrototypes[kFloatrixPrototypes];

void BuildFloatrixPrototypes() {
    if (gFloatrixPrototypes[0] != nullptr)
        return;
    gFloatrixPrototypes[0] = new AFloatrixFigureColumn();
    gFloatrixPrototypes[1] = new AFloatrixFigureColumn();
    gFloatrixPrototypes[2] = new AFloatrixFigureDeuce();
    gFloatrixPrototypes[3] = new AFloatrixFigureDeuce();
    gFloatrixPrototypes[4] = new AFloatrixFigureTriad();
    gFloatrixPrototypes[5] = new AFloatrixFigureTriad();
}

void DeleteFloatrixPrototypes() {
    for (AFloatrixFigure*& figure : gFloatrixPrototypes) {
        delete figure;
        // The loop variable refers to the array entry, so this lets BuildFloatrixPrototypes, which
        // tests entry 0, build again.
        figure = nullptr;
    }
}

AGameFloatrix* NewFloatrixScreen(int32_t screen) {
    if (screen == SCREEN_TRIAD)
        return new AGameFloatrixTriad(nullptr);
    return new AGameFloatrix(nullptr);
}

bool StartFloatrixScreen(AGameFloatrix* game, int32_t screen) {
    BuildFloatrixPrototypes();
    // SCREEN_DEUCE gives pair 1, so entries 2 and 3; any screen other than Deuce or Triad gets the
    // Column pair.
    const int pair = screen == SCREEN_DEUCE ? 1 : screen == SCREEN_TRIAD ? 2 : 0;
    const AFloatrixFigureKind kinds[3] = {FIGURE_COLUMN, FIGURE_DEUCE, FIGURE_TRIAD};
    return game->StartWithFigures(gFloatrixPrototypes[2 * pair], gFloatrixPrototypes[2 * pair + 1],
                                  kinds[pair]);
}
