/*
 * Holds the one game table and looks up its entries, giving null for ids out of range.
 */
#include "shell/GameTable.h"

#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

AGameTable gGameTable;

// The screens that ScreenLoop.h names are the games' in their order.
static_assert(SCREEN_TRIAD - SCREEN_AIMZAP == GAME_TRIAD - GAME_AIMZAP);

const AGameEntry* FindGame(int32_t game) {
    if (game < GAME_AIMZAP || game >= GAME_AIMZAP + kGameCount)
        return nullptr;
    return &gGameTable.games[game - GAME_AIMZAP];
}

const AGameEntry* FindGameScreen(int32_t screen) {
    if (screen < SCREEN_AIMZAP || screen >= SCREEN_AIMZAP + kGameCount)
        return nullptr;
    // The third game screen, SCREEN_AIMZAP + 2, becomes GAME_AIMZAP + 2 and so entry 2; the
    // static_assert guards this equal spacing.
    return FindGame(screen - SCREEN_AIMZAP + GAME_AIMZAP);
}

const AGameFamily* FamilyOf(int32_t game) {
    const AGameEntry* entry = FindGame(game);
    return entry != nullptr ? entry->family : nullptr;
}
