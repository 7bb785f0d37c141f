// The aim-and-shoot saved game's text ("save0.dat") on arbitrary bytes, read alone, with no game
// window: whatever the reader takes lies in the ranges the window relies on (colour slots and
// cells index its tables), and the text of what it took reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzCheck.h"
#include "games/aimzap/OGameWindowSave.h"
#include "shell/ScoreCap.h"

namespace {

// The values of a window that has not played yet, as the reader finds them at the start.
AimSavedGame FreshWindow() {
    AimSavedGame game;
    game.speedLevel = 1;
    game.skill = 0;
    game.score = 0;
    game.colorsLeft = 0;
    game.missAllowance = 0;
    game.missesLeft = 0;
    game.started = 0;
    return game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);
    AimSavedGame game = FreshWindow();
    const bool taken = ReadAimSavedGame(text, game);
    Check(game.speedLevel >= 0 && game.speedLevel <= 4);
    Check(game.skill >= 0 && game.skill <= 2);
    Check(game.score >= 0 && game.score <= kScoreCap);
    Check(game.colorsLeft >= 1 && game.colorsLeft <= AIM_COLORS);
    Check(game.missAllowance >= 1 && game.missAllowance <= AIM_COLORS);
    Check(game.missesLeft >= 1 && game.missesLeft <= game.missAllowance);
    if (!taken)
        return 0;
    for (int i = 0; i < game.colorsLeft; ++i)
        Check(game.slots[i] >= 0 && game.slots[i] < AIM_COLORS);
    for (int32_t cell : game.cells)
        Check(cell >= -1 && cell < game.colorsLeft);
    Check(game.cannonSlot >= 0 && game.cannonSlot < game.colorsLeft);
    Check(game.nextSlot >= 0 && game.nextSlot < game.colorsLeft);
    Check(game.started == 0 || game.started == 1);

    // Every field is written, so the window's values under the text no longer matter.
    const std::string written = AimSavedGameText(game);
    AimSavedGame again;
    again.speedLevel = again.skill = again.score = again.colorsLeft = 3;
    again.missAllowance = again.missesLeft = again.started = 3;
    Check(ReadAimSavedGame(written, again));
    Check(AimSavedGameText(again) == written);
    return 0;
}
