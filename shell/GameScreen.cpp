/*
 * Picks the window class for a screen number and starts the window it is given.
 */
#include "shell/GameScreen.h"

#include "games/aimzap/OGameWindow.h"
#include "games/clumpet/AGameClumpet.h"
#include "games/clumpet/AGameClumpetBubbles.h"
#include "games/clumpet/AGameClumpetHexagons.h"
#include "shell/AGamePlaceholder.h"
#include "shell/ScreenLoop.h"

OWindow* NewGameScreen(int32_t screen) {
    switch (screen) {
    case SCREEN_AIMZAP: return new OGameWindow(nullptr);
    case SCREEN_SQUARES: return new AGameClumpet(nullptr);
    case SCREEN_HEXAGONS: return new AGameClumpetHexagons(nullptr);
    case SCREEN_BUBBLES: return new AGameClumpetBubbles(nullptr);
    // Any number without a case of its own gets the placeholder, so the result is never null.
    default: return new AGamePlaceholder(nullptr);
    }
}

// The screen number is ignored; every window goes through Start.
bool StartScreen(OWindow* window, int32_t) {
    return window->Start();
}
