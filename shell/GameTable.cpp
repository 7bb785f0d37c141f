#include "shell/GameTable.h"

#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

AGameTable gGameTable;

static_assert(kGameCount == GAME_TRIAD - GAME_AIMZAP + 1);
static_assert(SCREEN_TRIAD - SCREEN_AIMZAP == GAME_TRIAD - GAME_AIMZAP);

const AGameEntry* FindGame(int32_t game) {
    if (game < GAME_AIMZAP || game > GAME_TRIAD)
        return nullptr;
    return &gGameTable.games[game - GAME_AIMZAP];
}

const AGameEntry* FindGameScreen(int32_t screen) {
    if (screen < SCREEN_AIMZAP || screen > SCREEN_TRIAD)
        return nullptr;
    return FindGame(screen - SCREEN_AIMZAP + GAME_AIMZAP);
}

const AGameFamily* FamilyOf(int32_t game) {
    const AGameEntry* entry = FindGame(game);
    return entry != nullptr ? entry->family : nullptr;
}
