// The rising-figures saved games' text ("save4.dat" to "save6.dat") on arbitrary bytes, read
// alone, with no game window: whatever the reader takes lies in the ranges the window relies on
// (colour slots and cells index its tables, figure colours go to the figures), and the text of what
// it took reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzCheck.h"
#include "games/floatrix/AGameFloatrixSave.h"
#include "shell/ScoreCap.h"

namespace {

// The values of a window: one that has not played yet, as the reader finds them at the start,
// or one of a game in play.
FloatrixSavedGame Window(bool inPlay) {
    FloatrixSavedGame game;
    game.speedLevel = inPlay ? 2 : 1;
    game.skill = inPlay ? 1 : 0;
    game.score = game.bonusTotal = inPlay ? 50 : 0;
    game.colorsLeft = inPlay ? FLOATRIX_COLORS : 0;
    game.missesLeft = inPlay ? 1 : 0;
    return game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool inPlay : {false, true}) {
        FloatrixSavedGame game = Window(inPlay);
        if (!ReadFloatrixSavedGame(text, game))
            continue;
        Check(game.speedLevel >= 0 && game.speedLevel <= 4);
        Check(game.skill >= 0 && game.skill <= 2);
        Check(game.score >= 0 && game.score <= kScoreCap);
        Check(game.bonusTotal >= 0 && game.bonusTotal <= kScoreCap);
        // 0 only where an empty field kept the fresh window's value.
        Check(game.colorsLeft >= 0 && game.colorsLeft <= FLOATRIX_COLORS);
        Check(game.missesLeft == 0 || game.missesLeft == 1);
        for (int32_t k = 0; k < game.colorsLeft; ++k)
            Check(game.slots[k] >= 0 && game.slots[k] < FLOATRIX_COLORS);
        for (int32_t cell : game.cells)
            Check(cell >= -1 && cell < game.colorsLeft);
        for (const auto& figure : game.figures)
            for (int32_t colour : figure)
                Check(colour >= 0 && colour <= 6);
        if (!inPlay)
            continue;
        // Every field is written, so the window's values under the text no longer matter.
        const std::string written = FloatrixSavedGameText(game);
        FloatrixSavedGame again = Window(false);
        Check(ReadFloatrixSavedGame(written, again));
        Check(FloatrixSavedGameText(again) == written);
    }
    return 0;
}
