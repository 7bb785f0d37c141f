#include "shell/GameScreen.h"

#include "games/aimzap/OGameWindow.h"
#include "shell/AGamePlaceholder.h"
#include "shell/ScreenLoop.h"

OWindow* NewGameScreen(int32_t screen) {
    switch (screen) {
    case SCREEN_AIMZAP: return new OGameWindow(nullptr);
    default: return new AGamePlaceholder(nullptr);
    }
}

bool StartScreen(OWindow* window, int32_t) {
    return window->Start();
}
