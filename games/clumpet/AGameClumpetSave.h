// The click-to-burst saved games "save1.dat" to "save3.dat" as their text holds them, read and
// written apart from the window, which takes a read game or gives the game it saves.
#pragma once
#include <cstdint>
#include <string>
#include "games/SavedGameScalars.h"
#include "games/clumpet/AGameClumpet.h"

// The fields of the text: every scalar, the colour slots and the cells.
struct ClumpetSavedGame : SavedGameScalars {
    int32_t slots[CLUMPET_MAX_COLOURS] = {};   // per colour slot, the gClumpetBallTemplates entry
    int32_t cells[CLUMPET_CELLS] = {};         // per cell, its ball's colour slot, -1 for none
};

// Reads the text into the game, which holds the window's values beforehand: an empty header field
// keeps its value there, and an empty first field reads as a game not started. Header values out
// of range are corrected, colorsLeft against the board's colour count. False when a colour slot or
// a cell is invalid or missing: the reading stops there, and only the header is to be taken.
bool ReadClumpetSavedGame(const std::string& text, int32_t colourCount, ClumpetSavedGame& game);
// The text of the game, its first colorsLeft slots and every cell.
std::string ClumpetSavedGameText(const ClumpetSavedGame& game);
