#include "shell/GameTable.h"

#include "shell/ScreenLoop.h"

AGameTable gGameTable;

static_assert(kGameScreens == SCREEN_TRIAD - SCREEN_AIMZAP + 1);

const AGameScreenEntry* FindGameScreen(int32_t screen) {
    if (screen < SCREEN_AIMZAP || screen > SCREEN_TRIAD)
        return nullptr;
    return &gGameTable.screens[screen - SCREEN_AIMZAP];
}
