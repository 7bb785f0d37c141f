// The rising-figures saved games "save4.dat" to "save6.dat" and the key bindings "keys.dat" as
// their texts hold them, read and written apart from the window, which takes what was read or
// gives what it saves.
#pragma once
#include <cstdint>
#include <string>
#include "games/SavedGameScalars.h"
#include "games/floatrix/AGameFloatrix.h"

// The fields of the text: the scalars (all but started and missAllowance, which the file does not
// hold), the colour slots, the cells and the colours of both figures.
struct FloatrixSavedGame : SavedGameScalars {
    int32_t slots[FLOATRIX_COLORS] = {};      // per colour slot, the gFloatrixBallTemplates entry
    int32_t cells[FLOATRIX_BOARD_CELLS] = {};  // per cell, its ball's colour slot, -1 for none
    int32_t figures[2][3] = {};               // the colours of the current and the next figure
};

// Reads the text into the game, which holds the window's values beforehand: an empty field among
// the first six keeps its value there. Values out of range are corrected; false when a colour slot
// or a cell is invalid or missing: the whole text is then to be rejected.
bool ReadFloatrixSavedGame(const std::string& text, FloatrixSavedGame& game);
// The text of the game, its first colorsLeft slots, every cell and both figures.
std::string FloatrixSavedGameText(const FloatrixSavedGame& game);

// The four key codes of "keys.dat" in the order MOVE LEFT, MOVE RIGHT, ROTATE, FAST MOVE.
// A field that names no key (outside 1 to 255, not a number, empty or missing) keeps the code.
void ReadKeyCodes(const std::string& text, int32_t (&codes)[4]);
std::string KeyCodesText(const int32_t (&codes)[4]);
