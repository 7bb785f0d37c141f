#include "shell/GameScreen.h"

#include "shell/AGamePlaceholder.h"

OWindow* NewGameScreen(int32_t) {
    return new AGamePlaceholder(nullptr);
}

bool StartScreen(OWindow* window, int32_t) {
    return window->Start();
}
