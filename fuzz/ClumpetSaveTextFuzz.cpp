// The click-to-burst saved games' text ("save1.dat" to "save3.dat") on arbitrary bytes, read
// alone, with no game window, for a board of five colours (Squares) or six (chosen by the text's
// length): whatever the reader takes lies in the ranges the window relies on (colour slots and
// cells index its tables), and the text of what it took reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzCheck.h"
#include "games/clumpet/AGameClumpetSave.h"
#include "shell/ScoreCap.h"

namespace {

// The values of a window: one that has not played yet, as the reader finds them at the start,
// or one of a game in play.
ClumpetSavedGame Window(bool inPlay, int32_t colourCount) {
    ClumpetSavedGame game;
    game.started = inPlay ? 1 : 0;
    game.speedLevel = inPlay ? 2 : 1;
    game.skill = inPlay ? 1 : 0;
    game.score = game.bonusTotal = inPlay ? 50 : 0;
    game.colorsLeft = inPlay ? colourCount : 0;
    game.missesLeft = game.missAllowance = inPlay ? 2 : 0;
    return game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t colourCount = size % 2 == 0 ? 5 : 6;
    for (bool inPlay : {false, true}) {
        ClumpetSavedGame game = Window(inPlay, colourCount);
        const bool taken = ReadClumpetSavedGame(text, colourCount, game);
        // The header is taken even when the rest is not.
        Check(game.started == 0 || game.started == 1);
        Check(game.speedLevel >= 0 && game.speedLevel <= 4);
        Check(game.skill >= 0 && game.skill <= 2);
        Check(game.score >= 0 && game.score <= kScoreCap);
        Check(game.bonusTotal >= 0 && game.bonusTotal <= kScoreCap);
        Check(game.colorsLeft >= 0 && game.colorsLeft <= colourCount);
        // 0 only where an empty field kept the fresh window's value.
        Check(game.missesLeft >= 0 && game.missesLeft <= 4);
        Check(game.missAllowance >= 0 && game.missAllowance <= 4);
        if (!taken)
            continue;
        for (int32_t k = 0; k < game.colorsLeft; ++k)
            Check(game.slots[k] >= 0 && game.slots[k] < colourCount);
        for (int32_t cell : game.cells)
            Check(cell >= -1 && cell < game.colorsLeft);
        if (!inPlay)
            continue;
        // Every field is written, so the window's values under the text no longer matter.
        const std::string written = ClumpetSavedGameText(game);
        ClumpetSavedGame again = Window(false, colourCount);
        Check(ReadClumpetSavedGame(written, colourCount, again));
        Check(ClumpetSavedGameText(again) == written);
    }
    return 0;
}
